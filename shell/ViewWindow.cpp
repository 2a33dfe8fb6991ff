#include "shell/ViewWindow.h"
