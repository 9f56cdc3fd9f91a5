#pragma once

// The contact record of the phonebook tables: C0 name, C1 company, C2
// department, C3 function, C4 company e-mail 1, C5 company phone 1, C6
// company mobile 1, C7 company e-mail 2, C8 company phone 2, C9 company
// mobile 2, C10 company fax, C11 private e-mail 1, C12 private phone 1, C13
// private mobile 1, C14 private e-mail 2, C15 private phone 2, C16 private
// mobile 2, C17 private fax, C18 Skype name, C19 note, C20 owner key, C21
// phonebook code, then the record key CNP.

#include <QString>

#include <array>

namespace vandrel {

inline constexpr int kContactColumns = 22;  // C0 to C21
inline constexpr int kRecordKeySize = 25;

// The size of C0 to C21 in characters.
inline constexpr std::array<int, kContactColumns> kContactSizes = {
    50, 50, 50, 50, 50, 32, 32, 50, 32, 32, 32, 50, 32, 32, 50, 32, 32, 32, 200, 100, 25, 1};

// The ten phone, mobile and fax columns and the four e-mail columns.
inline constexpr std::array<int, 10> kPhoneColumns = {5, 6, 8, 9, 10, 12, 13, 15, 16, 17};
inline constexpr std::array<int, 4> kEmailColumns = {4, 7, 11, 14};

inline QString contactColumn(int k) { return QStringLiteral("C%1").arg(k); }

}  // namespace vandrel
