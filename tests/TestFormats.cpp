#include "TestFormats.h"
