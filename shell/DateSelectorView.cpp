#include "shell/DateSelectorView.h"
