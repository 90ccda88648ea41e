// The shared Qt header of the database's tests (no widgets).
#pragma once
#include "golf_core_pch.h"
#ifdef __cplusplus
#include <QTest>
#include "golf_test_case.h"
#endif
