// The class list, CLASSE.TXT: every first name of the class, written by the
// teacher (or by kamix-classe --liste), so that the chooser can offer the
// whole class and the overview can name the pupils who have not worked yet.
// And the order a French reader expects names in, which the chooser's list
// and the teacher's overview both use.
//
// The file: UTF-8 (with or without a byte-order mark) or code page 437, one
// first name a line; blanks around a name are dropped, empty lines are
// skipped, and so are lines starting with "#", except a first line
// "# Classe de ...", which gives the class its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace kamix {

inline constexpr const char* kClassListFile = "CLASSE.TXT";

struct ClassList {
    std::string className;           // UTF-8, "CE1 B" for "# Classe de CE1 B"; "" without
    std::vector<std::string> names;  // code page 437, each once, in French order
};

// The list from the file's bytes.
ClassList ReadClassList(std::string_view bytes);

// The file's text for a list: UTF-8 with CR LF, the class's line first when
// it has a name.
std::string ClassListText(const ClassList& list);

// The file's text with `names` (code page 437) added at its end, in the
// file's own code (UTF-8 or code page 437), one a line: what the teacher
// wrote (comments, order) stays as it is.
std::string ClassListWithNames(std::string_view bytes, const std::vector<std::string>& names);

// The folder's list; nothing when it has no CLASSE.TXT (or one it cannot
// read, or one without a name).
std::optional<ClassList> LoadClassList(const FileStore& files);

// Whether `a` comes before `b` in French alphabetical order (code page
// 437): letters first compared without their accents or case (so "Élodie"
// comes between "Eliane" and "Emma"), then, for names equal so far, the
// unaccented letter before the accented one and the small letter before the
// capital; a blank, "-" or "'" before any letter.
bool FrenchLess(std::string_view a, std::string_view b);

// Sorts names in French order; of names equal in it, the first stays first.
void SortFrench(std::vector<std::string>& names);

}  // namespace kamix
