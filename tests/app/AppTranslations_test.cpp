/*
 * Checks which compiled-in translation file a list of preferred languages leads to, and how texts
 * read with the German file, with the pseudo-translation and with none. InstalledTranslation ties
 * a translator to a scope, so the next test starts in English again. valuesAndLabels flattens a
 * model into strings, so that one comparison covers both the labels that change and the values
 * that must not.
 */
#include "app/AppTranslations.h"
#include "app/home/HomeCardListModel.h"
#include "app/shell/OptionListModel.h"
#include "app/tools/shotcard/ShotCardViewModel.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// A translation from the compiled-in files, installed for one test.
class InstalledTranslation {
public:
    // ASSERT macros cannot be used in a constructor, so a failed load is recorded with EXPECT and
    // the test runs on.
    explicit InstalledTranslation(const QString &file)
    {
        EXPECT_TRUE(m_translator.load(file)) << qPrintable(file);
        QCoreApplication::installTranslator(&m_translator);
    }
    ~InstalledTranslation() { QCoreApplication::removeTranslator(&m_translator); }
    InstalledTranslation(const InstalledTranslation &) = delete;
    InstalledTranslation &operator=(const InstalledTranslation &) = delete;

private:
    // The application keeps a pointer to this member, not a copy, so it has to stay at one address
    // while installed. That is why the class cannot be copied.
    QTranslator m_translator;
};

// Each row becomes "value|label": with German installed, the second home card gives "grid|Raster".
QStringList valuesAndLabels(const OptionListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.index(row).data(OptionListModel::ValueRole).toString() + u'|' +
                      model.index(row).data(OptionListModel::LabelRole).toString());
    return result;
}

TEST(AppTranslationsTest, TheFirstLanguageVistrelSpeaksWinsAndEnglishBeforeItKeepsTheSourceTexts)
{
    const QString german = QStringLiteral(":/i18n/vistrel_de.qm");
    struct Case {
        const char *name;
        QStringList languages;
        QString expected;
    };
    // An empty expectation means that no file is loaded and the source texts stay. In {"en-GB",
    // "de-DE"} English ends the search although German follows. "en-XA" has to be told apart from
    // plain English, or it would come out empty too.
    const Case cases[] = {
        {"German", {"de-DE", "de"}, german},
        {"German of Austria falls back to German", {"de-AT"}, german},
        {"German with a script", {"de-Latn-DE"}, german},
        {"a language without a translation is passed over", {"fr-FR", "fr", "de-DE"}, german},
        {"English first", {"en-GB", "de-DE"}, {}},
        {"plain English", {"en"}, {}},
        {"the C locale", {"C", "de"}, {}},
        {"nothing Vistrel speaks", {"fr-FR", "ja"}, {}},
        {"no languages", {}, {}},
        {"the pseudo-translation", {"en-XA"}, QStringLiteral(":/i18n/vistrel_en_XA.qm")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(app::translationFile(c.languages), c.expected) << c.name;
}

TEST(AppTranslationsTest, GermanChangesTheLabelsShownAndNeverTheValuesStoredOrSent)
{
    // Installed before the model is made, so it is in effect whether labels are looked up at
    // construction or on reading.
    const InstalledTranslation german(QStringLiteral(":/i18n/vistrel_de.qm"));
    const HomeCardListModel cards;
    // "Panorama" and "ShotCard" read the same in both languages; "Raster" and "Quadrat" are the
    // labels that prove the translation is in use.
    EXPECT_EQ(valuesAndLabels(cards),
              QStringList({"panorama|Panorama", "grid|Raster", "square|Quadrat", "shotCard|ShotCard"}));
    EXPECT_EQ(cards.index(1).data(HomeCardListModel::SubtitleRole).toString(),
              QStringLiteral("Fotos nahtlos in Kacheln teilen"));
    EXPECT_EQ(valuesAndLabels(OptionListModel(ShotCardViewModel::paddingOptionList())),
              QStringList({"none|Kein", "medium|Mittel", "large|Groß"}));
    // Plurals take the language's forms.
    EXPECT_EQ(QCoreApplication::translate("PanoramaView", "%n slides", nullptr, 1), QStringLiteral("1 Bild"));
    EXPECT_EQ(QCoreApplication::translate("PanoramaView", "%n slides", nullptr, 5), QStringLiteral("5 Bilder"));
}

TEST(AppTranslationsTest, WithoutATranslationTheTextsStayEnglish)
{
    const HomeCardListModel cards;
    EXPECT_EQ(valuesAndLabels(cards),
              QStringList({"panorama|Panorama", "grid|Grid", "square|Square", "shotCard|ShotCard"}));
    // Without a translator Qt still puts the number in place of %n, in the source text as it
    // stands.
    EXPECT_EQ(QCoreApplication::translate("PanoramaView", "%n slides", nullptr, 5), QStringLiteral("5 slides"));
}

TEST(AppTranslationsTest, ThePseudoTranslationIsLongerAndKeepsItsPlaceholders)
{
    const InstalledTranslation pseudo(QStringLiteral(":/i18n/vistrel_en_XA.qm"));
    const QString english = QStringLiteral("Open Photo");
    const QString shown = QCoreApplication::translate("ToolScreen", "Open Photo");
    EXPECT_TRUE(shown.startsWith(u'[') && shown.endsWith(u']')) << qPrintable(shown);
    // "Open Photo" has 10 characters, so 10 * 13 / 10 asks for at least 13, brackets included.
    EXPECT_GE(shown.size(), english.size() * 13 / 10) << qPrintable(shown);
    // Position 0 is the bracket, so the comparison starts at 1: the letters themselves must
    // differ, not just the frame around them.
    EXPECT_NE(shown.mid(1, english.size()), english) << qPrintable(shown);
    // The numbers go in after the translation, so 3 and 9 show up only if %1 and %2 came through
    // it.
    const QString tile = QCoreApplication::translate("GridShareSheet", "Tile %1 of %2").arg(3).arg(9);
    EXPECT_TRUE(tile.startsWith(u'[') && tile.contains(u'3') && tile.contains(u'9')) << qPrintable(tile);
}

} // namespace
} // namespace vistrel
