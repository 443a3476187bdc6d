// Planted on purpose and never part of a build that must pass: a garage file reaching into the
// city. tests/layering/ExpectLayering.cmake checks that it fails to compile.
#include "city/car/CarDamageBinders.h"
#include "garage/areas/AreaTexts.h"
