#pragma once

#include <QString>

namespace vistrel::test {

// The desktop tests name the controls in English. Run in another language
// (VISTREL_TEST_LANGUAGE=de), the window shows what that language's translation file
// (i18n/vistrel_LANGUAGE.ts) makes of each English text, and this finds it: a text as it is, or
// one of the file's texts with placeholders ("Aspect ratio %1", "%n slides") with what fills them,
// itself looked up again ("Padding Medium" is "Rand: Mittel").
QString testLanguage();
QString shownName(const QString &english);

} // namespace vistrel::test
