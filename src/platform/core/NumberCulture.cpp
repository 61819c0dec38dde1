/*
 * Hands out one shared culture with the default texts, built on first use.
 */
#include "platform/core/NumberCulture.h"

const NumberCulture& CurrentNumberCulture() {
    static const NumberCulture invariant;
    return invariant;
}
