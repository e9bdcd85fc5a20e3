#include "bridge_choice.h"
