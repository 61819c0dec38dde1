/*
 * Maps a head kind to the matching template member and returns it by reference, so the result must
 * not outlive the library.
 */
#include "core/TemplateLibrary.h"

const Template& TemplateLibrary::GetHead(HeadType type) const {
    switch (type) {
        case HeadType::B:
            return headTypeB;
        case HeadType::C:
            return headTypeC;
        case HeadType::D:
            return headTypeD;
        case HeadType::E:
            return headTypeE;
        case HeadType::F:
            return headTypeF;
        case HeadType::G:
            return headTypeG;
        case HeadType::H:
            return headTypeH;
        case HeadType::I:
            return headTypeI;
        case HeadType::J:
            return headTypeJ;
        case HeadType::K:
            return headTypeK;
        // A shares the default branch, so a number beyond K cast to HeadType still yields a valid
        // reference.
        case HeadType::A:
        default:
            return headTypeA;
    }
}
