/*
 * Runs throwing handlers through RunHandler with containment off, where the exception reaches the
 * caller, and on, where it ends as a line on stderr.
 */
#include "handler_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vandrel::core;

TEST(HandlerGuard, ProgrammingErrorsReachTestsAndAreReportedInTheService)
{
    auto broken = [] { throw std::logic_error("broken"); };
    ASSERT_FALSE(HandlersContainEverything()) << "off unless the service turns it on";
    EXPECT_THROW(RunHandler(QStringLiteral("TMCheckTimer"), broken), std::logic_error);

    SetHandlersContainEverything(true);
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(RunHandler(QStringLiteral("TMCheckTimer"), broken));
    // An int carries no what() text, so the report can say no more than "unknown exception".
    EXPECT_NO_THROW(RunHandler(QStringLiteral("TAPIExOffering"), [] { throw 42; }));
    const std::string reported = testing::internal::GetCapturedStderr();
    // The switch outlives this test, so it goes back off before the checks below.
    SetHandlersContainEverything(false);
    EXPECT_NE(reported.find("vandrel: TMCheckTimer: broken"), std::string::npos) << reported;
    EXPECT_NE(reported.find("vandrel: TAPIExOffering: unknown exception"), std::string::npos) << reported;
}
