#pragma once

/// Whether this build runs under the address sanitizer. Memory the engine keeps for reuse (pools,
/// free lists) then goes straight back to the heap instead, so that a use after free is still
/// caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif
