// Writes past the file-size limit.
#include <signal.h>

#include "platform/platform.h"

void ignoreFileSizeLimit() {
    // A write past the limit then fails with EFBIG, and Save reports it like
    // a full disk, instead of the signal ending the process.
    signal(SIGXFSZ, SIG_IGN);
}
