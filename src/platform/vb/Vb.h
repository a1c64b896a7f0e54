// The whole language runtime in one include.
#pragma once
#include "Conversions.h"
#include "Cp1252.h"
#include "Currency.h"
#include "DateTime.h"
#include "Format.h"
#include "Launcher.h"
#include "Regional.h"
#include "Strings.h"
#include "Variant.h"
#include "VbError.h"
