// The browser build compiles stb's PNG reader and writer itself (the desktop links Debian's
// libstb, which holds them).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
