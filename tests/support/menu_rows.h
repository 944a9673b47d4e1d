// The menu's rows as the program draws them, read from menu_rows.txt, the one
// description of the menu that every suite compares the screen with.
#ifndef QUANTORAMICS_TESTS_SUPPORT_MENU_ROWS_H_
#define QUANTORAMICS_TESTS_SUPPORT_MENU_ROWS_H_

#include <string>
#include <vector>

namespace quantoramics {

// The 25 rows of the menu in the console's character codes, each without
// its trailing blanks (as RowText gives them), with the program's version
// in the title. Throws std::runtime_error when the file cannot be read or
// holds a character the menu does not draw.
std::vector<std::string> MenuRows();

}  // namespace quantoramics

#endif  // QUANTORAMICS_TESTS_SUPPORT_MENU_ROWS_H_
