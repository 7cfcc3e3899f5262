// A window header that reaches up into the shell.
#pragma once

#include "app/SettingsFile.h"
