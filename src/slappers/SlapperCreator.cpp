/*
 * Turns a slapper type into a live slapper in this component's scene. CreateSlapper asks
 * TemplateOf for the matching template in the shared TemplateLibrary, instantiates it and hands
 * back the Slapper found on the new root. A failure at any step ends in nullptr, so callers must
 * test the result.
 */
#include "slappers/SlapperCreator.h"

#include "core/TemplateLibrary.h"
#include "slappers/Slapper.h"

const Template* SlapperCreator::TemplateOf(SlapperType type) {
    TemplateLibrary* library = TemplateLibrary::Instance();
    if (library == nullptr) {
        return nullptr;
    }
    // Without a default label, a value outside the enum leaves the switch and reaches the final
    // nullptr, just as None does.
    switch (type) {
        case SlapperType::Hand:
            return &library->hand;
        case SlapperType::Kick:
            return &library->kick;
        case SlapperType::Kick2:
            return &library->kick2;
        case SlapperType::Pan:
            return &library->pan;
        case SlapperType::Bat:
            return &library->bat;
        case SlapperType::Shovel:
            return &library->shovel;
        case SlapperType::SledgeHammer:
            return &library->sledgeHammer;
        case SlapperType::None:
            break;
    }
    return nullptr;
}

Slapper* SlapperCreator::CreateSlapper(SlapperType type) {
    const Template* recipe = TemplateOf(type);
    if (recipe == nullptr) {
        return nullptr;
    }
    SceneObject* root = recipe->Instantiate(GetScene(), nullptr);
    if (root == nullptr) {
        return nullptr;
    }
    // A template without a slapper on its root is a fault of the content; drop the stray tree.
    Slapper* slapper = root->GetComponent<Slapper>();
    if (slapper == nullptr) {
        GetScene().Destroy(*root);
    }
    return slapper;
}
