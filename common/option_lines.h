#pragma once

// The option lines of a user (column C5 of Users), as the web pages and the
// administration program both read and write them: three lines of DSS keys
// and the options line, each a bracket record ended by CR LF.

#include <QString>

#include <array>

namespace vandrel {

struct UserOptionLines {
    // Key k (1..18) at index k-1; page p holds keys 6(p-1)+1 .. 6p.
    std::array<QString, 18> extensions;
    std::array<QString, 18> labels;
    // Fields 1..8 of the options line: CTI mode, mobility, history,
    // monitoring, simple monitoring, local settings, refresh on, expiry on.
    std::array<bool, 8> options{};
    // Fields 9..11: refresh seconds, session minutes, list rows, as text;
    // each reader takes them into its own ranges.
    std::array<QString, 3> numbers;
    // Fields 12..14 and 15..17: forwarding of the DeskPhone, SoftPhone and
    // MobilePhone, and their numbers as text.
    std::array<bool, 3> forward{};
    std::array<QString, 3> forwardNumbers;

    // base with every line that the text holds read over it: lines 1..3 the
    // key pages, line 4 the options. A missing line leaves base's values.
    static UserOptionLines fromText(const QString& text, UserOptionLines base);
    // How many lines the text holds.
    static int lineCount(const QString& text);
    // The four lines, each ended by CR LF; keys, numbers and forward numbers
    // freed of line breaks and field markers.
    QString text() const;
};

}  // namespace vandrel
