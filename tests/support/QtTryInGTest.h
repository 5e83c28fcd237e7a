#pragma once
// QTest's waiting checks (QTRY_VERIFY, QTRY_COMPARE and their _WITH_TIMEOUT forms) inside
// GoogleTest cases. Outside a QTest run, QTest records a failed check nowhere and only returns from
// the case, which then passes: here a check that still fails when its wait is over fails the case.
// Include after <QTest>; the waiting macros expand these where they are used.

#include <QTest>

#include <gtest/gtest.h>

#undef QVERIFY
#define QVERIFY(statement) ASSERT_TRUE(static_cast<bool>(statement)) << #statement
#undef QCOMPARE
#define QCOMPARE(actual, expected) ASSERT_EQ(actual, expected) << #actual " == " #expected
#undef QFAIL
#define QFAIL(message) FAIL() << (message)
