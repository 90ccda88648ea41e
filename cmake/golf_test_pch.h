// The shared Qt header of the widget tests: the libraries' one plus QtTest.
#pragma once
#include "golf_pch.h"
#ifdef __cplusplus
#include <QSignalSpy>
#include <QTest>
#include "golf_test_case.h"
#endif
