// The picture writer's implementation, which the desktop takes from its system library.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
