// The shared headers of the program's sources, and the test framework.
#pragma once

#include "TessalyPch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
