#pragma once

// The failing file system, test::FaultyFileSystem (also named test::FailingWrites), is part of
// the shared test support.
#include "TestSupport.h"
