// What only the X side of the platform layer has, for its own tests.
#pragma once

// The Xft.dpi that an X resource database in text form gives; 0 where it
// gives none, or no positive finite number.
double dpiOfResources(const char* resources);
