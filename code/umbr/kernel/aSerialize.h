#pragma once
// The archive: nodes, files, exceptions, value serialisers and child blocks.
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeFile.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aSerializeValues.h"
