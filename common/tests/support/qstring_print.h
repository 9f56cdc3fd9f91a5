#pragma once

// Test messages show texts as texts.

#include <QString>

#include <ostream>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
