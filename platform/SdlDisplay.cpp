#include "platform/SdlDisplay.h"
