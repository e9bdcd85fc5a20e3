#include "destroy_window_observer.h"
