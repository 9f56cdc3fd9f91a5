/*
 * Checks that an exception leaving a handler reaches the caller by default, and is written to
 * stderr instead once containment is turned on.
 */
#include "handler_guard.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vandrel;

TEST(HandlerGuard, ProgrammingErrorsReachTestsAndAreReportedInTheService)
{
    test::ensureApp();
    auto broken = [] { throw std::logic_error("broken"); };
    ASSERT_FALSE(HandlersContainEverything()) << "off unless the service turns it on";
    EXPECT_THROW(RunHandler(QStringLiteral("TMCheckTimer"), broken), std::logic_error);

    SetHandlersContainEverything(true);
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(RunHandler(QStringLiteral("TMCheckTimer"), broken));
    // An int is no std::exception and carries no message, so the report expected below says
    // "unknown exception".
    EXPECT_NO_THROW(RunHandler(QStringLiteral("TAPIExOffering"), [] { throw 42; }));
    const std::string reported = testing::internal::GetCapturedStderr();
    // The switch outlives this test, so it is put back before the checks.
    SetHandlersContainEverything(false);
    // Each line names the program, so the journal of either service tells whose handler failed.
    const std::string program = QCoreApplication::applicationName().toStdString();
    EXPECT_NE(reported.find(program + ": TMCheckTimer: broken"), std::string::npos) << reported;
    EXPECT_NE(reported.find(program + ": TAPIExOffering: unknown exception"), std::string::npos) << reported;
}
