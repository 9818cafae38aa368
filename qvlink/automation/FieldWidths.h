#pragma once
// The widths the server's records give the values the automation objects carry: the one
// table of widths and ranges, for the hosts that check what they are about to store.
#include "qvlink/core/wire/FieldWidth.h"
