// The stb implementations the engine uses. On the host they come from
// Debian's libstb; the browser build compiles them here from the same headers.
// The font rasteriser is not among them: platform/text/font.cpp compiles its
// own copy on every port.

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
