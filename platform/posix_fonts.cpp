// The fonts of Debian's fonts-dejavu-core, which the package depends on.
#include "platform/platform.h"

std::string fontFile(const char* name) { return std::string("/usr/share/fonts/truetype/dejavu/") + name; }
