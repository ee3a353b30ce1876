// The keyed pool is a template; this unit checks that its header stands alone.
#include "common/KeyedPool.h"
#include "common/ManagerLookup.h"
