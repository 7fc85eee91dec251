#include "umbr/util/aRandom.h"

#include "platform/core/Random.h"

int a_rand() { return plat::crt::Rand(); }
void a_srand(unsigned seed) { plat::crt::Srand(seed); }
