// The tests' and benchmarks' FreeImage functions, each passed on to the opened library
// (FreeImageExtras.h).
#include "support/FreeImageExtras.h"

#include <FreeImage.h>

QELOVAN_LATE_LIBRARY(QELOVAN_FREEIMAGE_SONAME, QELOVAN_FREEIMAGE_TEST_FUNCTIONS);
