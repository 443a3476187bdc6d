// The same garage file reaching only below itself, which must compile: it shows the planted
// violation fails for its include and nothing else.
#include "economy/balance/ModelBalance.h"
#include "garage/areas/AreaTexts.h"
