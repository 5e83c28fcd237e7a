// The ShotCard screen: opening a photo, the preview card and its notice, the options, the handle
// field, share and save, and a failed pick.
#include "ToolScreenFixture.h"

#include "app/settings/RootViewModel.h"
#include "app/tools/shotcard/ShotCardPreviewLayout.h"
#include "app/tools/shotcard/ShotCardViewModel.h"
#include "core/shotcard/ShotCardGeometry.h"
#include "core/shotcard/ShotCardLayout.h"
#include "media/shotcard/ShotCardStripLayout.h"
#include "services/share/NativeShareSheet.h"
#include "services/theme/DesktopAppearance.h"
#include "support/ManualAnimationDriver.h"

#include <QBuffer>
#include <QFile>

namespace vistrel {
namespace {

using test::readImage;

// A little-endian TIFF structure: IFD0 with the maker, the model and the pointer to an EXIF IFD
// holding the exposure time 1/250, the f-number 2.8 and ISO 100.
QByteArray cameraExif(const QByteArray &make, const QByteArray &model)
{
    // Two bytes for the entry count, three entries of 12 bytes and four for the offset of the next
    // directory make 42. With the 8-byte header, IFD0 starts at 8, the EXIF IFD at 50 and the data
    // at 92.
    const int ifdSize = 2 + 3 * 12 + 4;
    const int dataStart = 8 + 2 * ifdSize;
    QByteArray data;
    // Low byte first, as the II header announces: 0x010F is written as 0F 01.
    const auto le16 = [](QByteArray &out, quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto le32 = [&](QByteArray &out, quint32 v) {
        le16(out, quint16(v & 0xFFFF));
        le16(out, quint16(v >> 16));
    };
    // Puts a value too long for its entry into the data block and returns its offset from the
    // start of the TIFF structure. For the default camera, Canon with its zero byte takes 92 to 97
    // and the model starts at 98; its 13 bytes are padded to 14, so the next value starts at 112,
    // on an even offset.
    const auto stored = [&](const QByteArray &bytes) {
        const int offset = dataStart + int(data.size());
        data.append(bytes);
        if (data.size() % 2)
            data.append('\0');
        return quint32(offset);
    };
    const auto rational = [&](quint32 numerator, quint32 denominator) {
        QByteArray bytes;
        le32(bytes, numerator);
        le32(bytes, denominator);
        return stored(bytes);
    };
    // The last field of an entry holds either the value itself, if it fits in four bytes, as ISO
    // 100 does, or the offset that stored returned. The zero at the end says that no further
    // directory follows.
    const auto ifd = [&](const std::vector<std::array<quint32, 4>> &entries) {
        QByteArray out;
        le16(out, quint16(entries.size()));
        for (const auto &[tag, type, count, value] : entries) {
            le16(out, quint16(tag));
            le16(out, quint16(type));
            le32(out, count);
            le32(out, value);
        }
        le32(out, 0);
        return out;
    };
    // TIFF text counts its closing zero: Canon has a count of 6.
    const QByteArray makeText = make + '\0', modelText = model + '\0';
    const QByteArray ifd0 = ifd({{0x010F, 2, quint32(makeText.size()), stored(makeText)},
                                 {0x0110, 2, quint32(modelText.size()), stored(modelText)},
                                 {0x8769, 4, 1, 8 + ifdSize}});
    // Building the two directories is what fills data, so both must be done before the parts are
    // joined. The EXIF IFD comes right after IFD0, at the 50 that IFD0 points to.
    const QByteArray exif =
        ifd({{0x829A, 5, 1, rational(1, 250)}, {0x829D, 5, 1, rational(28, 10)}, {0x8827, 3, 1, 100}});
    // The length is given because the header contains zero bytes, at which a plain string literal
    // would end.
    return QByteArray("II\x2A\x00\x08\x00\x00\x00", 8) + ifd0 + exif + data;
}

// Finds the screen's items by object name, acts on them, and checks them against the view model,
// the stored configuration and the exported file. The helpers build photos with known metadata;
// each test opens the screen before it opens a photo.
class ShotCardScreenTest : public test::ToolScreenFixture {
protected:
    ShotCardViewModel *model() const { return viewModel<ShotCardViewModel>(); }
    ShotCardPreviewLayout *cardLayout() const
    {
        return item("shotCardPreview")->property("layout").value<ShotCardPreviewLayout *>();
    }

    // A phone JPEG: the blocks of writePhoto with the camera's EXIF.
    QString writeCameraPhoto(const QString &name, int width, int height,
                             const QByteArray &exif = cameraExif("Canon", "Canon EOS R5"))
    {
        // For phone.jpg the blocks are first written as phone.jpg.png, then encoded as a JPEG in
        // memory, where the EXIF segment can be put in.
        const QImage image = readImage(writePhoto(name + QStringLiteral(".png"), width, height));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, "JPEG", 92));
        const QByteArray payload = QByteArray("Exif\0\0", 6) + exif;
        QByteArray segment("\xFF\xE1", 2);
        // A JPEG segment's length counts its own two bytes but not the marker, and is big-endian
        // although the TIFF inside is little-endian. The default camera gives 128 bytes of TIFF, 6
        // of identifier and 2 of length: 136, written as 00 88.
        const quint16 length = quint16(payload.size() + 2);
        segment.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
        // Position 2 is right after the start-of-image marker, before the segments that the
        // encoder wrote.
        jpeg.insert(2, segment);
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
        // file goes out of scope with this return and is flushed and closed, so a caller finds the
        // whole photo at the path.
        return path;
    }

    // Opens a photo and waits until its metadata is on the strip.
    void openShotCardPhoto(const QString &path)
    {
        openPhoto(path);
        // The reading may be over by now; a spy would then wait ten seconds for a change that has
        // already been.
        if (model()->isReadingMetadata()) {
            QSignalSpy read(model(), &ShotCardViewModel::readingMetadataChanged);
            ASSERT_TRUE(read.wait(10000));
        }
        QCoreApplication::processEvents();
    }

    QString textOf(const char *name) const { return item(name)->property("text").toString(); }
    // Relative to the item's parent, so only rectangles from the same parent compare directly; the
    // strip's texts are measured from the strip's corner.
    QRectF rectOf(const char *name) const
    {
        QQuickItem *it = item(name);
        return {it->x(), it->y(), it->width(), it->height()};
    }
    // Emits the row's signal with the new state, as if its switch had been used; the switch itself
    // is not clicked.
    static void toggle(QObject *row, bool on) { QMetaObject::invokeMethod(row, "toggled", Q_ARG(bool, on)); }
};

TEST_F(ShotCardScreenTest, APickedPhotoShowsTheCardAndAPhotoWithoutCameraDataTheNotice)
{
    ASSERT_TRUE(openScreen(QStringLiteral("ShotCardView")));
    EXPECT_TRUE(item("photoPicker")->isVisible());
    EXPECT_FALSE(item("shotCardPicture")->isVisible());
    EXPECT_FALSE(item("noMetadataNotice")->isVisible());
    EXPECT_EQ(item("shotCardPreview")->height(), 260);

    // A screenshot: no camera data, so the notice, and a strip with the handle alone.
    model()->setUserHandle(QStringLiteral("@lena.shoots"));
    openShotCardPhoto(writePhoto(QStringLiteral("screenshot.png"), 1200, 900));
    EXPECT_TRUE(item("shotCardPicture")->isVisible());
    EXPECT_FALSE(item("photoPicker")->isVisible());
    EXPECT_TRUE(item("noMetadataNotice")->isVisible());
    EXPECT_EQ(textOf("stripCameraName"), QString());
    EXPECT_EQ(textOf("stripSettings"), QString());
    EXPECT_EQ(textOf("stripHandle"), QStringLiteral("@lena.shoots"));
    const double width = item("shotCardPreview")->width();
    EXPECT_EQ(item("shotCardPreview")->height(), cardLayout()->height());
    // 1200 x 900 is 0.75 as high as wide. The strip adds 12 % of the width: a preview 400 wide has
    // a photo 300 high and a strip of 48, 348 in all.
    EXPECT_NEAR(item("shotCardPhoto")->height(), width * 0.75, 0.01);
    EXPECT_NEAR(item("shotCardPreview")->height(), width * 0.75 + width * 0.12, 1);

    // A phone photo: camera, exposure and logo on the strip, no notice.
    openShotCardPhoto(writeCameraPhoto(QStringLiteral("phone.jpg"), 900, 1200));
    EXPECT_FALSE(item("noMetadataNotice")->isVisible());
    EXPECT_EQ(textOf("stripCameraName"), QStringLiteral("Canon EOS R5"));
    EXPECT_EQ(textOf("stripSettings"), QString::fromUtf8("ISO 100 · 1/250s · f/2.8"));
    EXPECT_TRUE(item("stripLogo")->isVisible());
    EXPECT_EQ(item("stripLogo")->property("source").toUrl(), QUrl(QStringLiteral("qrc:/Brands/canon.svg")));
    // Upright now: 1200 / 900 makes the photo 4/3 as high as wide, in a card that keeps its width.
    EXPECT_NEAR(item("shotCardPhoto")->height(), width * 4 / 3, 0.01);
}

TEST_F(ShotCardScreenTest, EachOptionChangesThePreview)
{
    ASSERT_TRUE(openScreen(QStringLiteral("ShotCardView")));
    model()->setUserHandle(QStringLiteral("@lena"));
    openShotCardPhoto(writeCameraPhoto(QStringLiteral("phone.jpg"), 1200, 900));
    const double width = item("shotCardPreview")->width();

    // Padding: the photo moves in by 3 % and 6 % of the width.
    for (const auto &[chip, pad] :
         {std::pair{"padding_medium", 0.03}, std::pair{"padding_large", 0.06}, std::pair{"padding_none", 0.0}}) {
        click(item(chip));
        QCoreApplication::processEvents();
        // The padding is on both sides: at 3 %, a card 400 wide has its photo at 12 and 376 wide.
        // None comes last, so the checks that follow start without padding.
        EXPECT_NEAR(item("shotCardPhoto")->x(), width * pad, 1e-6) << chip;
        EXPECT_NEAR(item("shotCardPhoto")->width(), width * (1 - 2 * pad), 1e-6) << chip;
    }

    // Background: black gives white ink and the dark wordmark; the custom colour shows as a swatch.
    click(item("swatch_1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(item("shotCardPicture")->property("color").value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(item("stripCameraName")->property("color").value<QColor>().rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(item("stripLogo")->property("source").toUrl(), QUrl(QStringLiteral("qrc:/Brands/canon-dark.svg")));
    model()->setBackground(QColor(0x33, 0x66, 0xCC));
    QCoreApplication::processEvents();
    EXPECT_EQ(item("shotCardPicture")->property("color").value<QColor>(), QColor(0x33, 0x66, 0xCC));
    EXPECT_TRUE(item("swatch_2")->property("selected").toBool());
    click(item("swatch_0"));
    QCoreApplication::processEvents();
    EXPECT_EQ(item("stripCameraName")->property("color").value<QColor>().rgb(), QColor(Qt::black).rgb());

    // Alignment: the camera block goes to the left, the exposure line to the right.
    EXPECT_GT(rectOf("stripCameraName").center().x(), width / 2);
    click(item("alignment_leading"));
    QCoreApplication::processEvents();
    EXPECT_LT(rectOf("stripCameraName").center().x(), width / 2);
    EXPECT_GT(rectOf("stripSettings").center().x(), width / 2);
    EXPECT_LT(rectOf("stripLogo").x(), rectOf("stripCameraName").x());

    // Camera info off: no name, no logo, and the alignment row is dimmed and ignores taps.
    toggle(item("showCameraInfo"), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(textOf("stripCameraName"), QString());
    EXPECT_FALSE(item("stripLogo")->isVisible());
    EXPECT_DOUBLE_EQ(item("alignmentRow")->opacity(), 0.4);
    EXPECT_FALSE(item("alignmentRow")->isEnabled());
    toggle(item("showCameraInfo"), true);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(item("alignmentRow")->opacity(), 1.0);

    toggle(item("showExif"), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(textOf("stripSettings"), QString());
    toggle(item("showCreator"), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(textOf("stripHandle"), QString());
    EXPECT_FALSE(item("handleRow")->isEnabled());
    EXPECT_DOUBLE_EQ(item("handleRow")->opacity(), 0.4);

    // Every change was stored.
    const ShotCardConfiguration stored = model()->storage().configuration.value();
    EXPECT_EQ(stored.cameraInfoAlignment, ShotCardEdge::leading);
    EXPECT_FALSE(stored.showExif);
    EXPECT_FALSE(stored.showCreator);
    // White, the last of the three backgrounds chosen above; black and the custom colour were
    // overwritten on the way.
    EXPECT_EQ(stored.background, ShotCardColor::white());
}

TEST_F(ShotCardScreenTest, TheHandleFieldWritesOnEveryKeystrokeAndCyclesItsPlaceholders)
{
    ASSERT_TRUE(openScreen(QStringLiteral("ShotCardView")));
    // The cross-fade below needs motion. Casting to a reference throws if the environment holds
    // another kind of desktop, so the test cannot go on with the setting unchanged.
    dynamic_cast<FixedDesktopAppearance &>(*composition->environment().desktop).setReduceMotion(false);
    openShotCardPhoto(writePhoto(QStringLiteral("photo.png"), 800, 600));
    QQuickItem *field = item("handleField");
    QQuickItem *placeholder = item("placeholder");
    QQuickItem *leaving = item("placeholderLeaving");
    EXPECT_EQ(placeholder->property("text").toString(), QStringLiteral("@yourhandle"));
    EXPECT_TRUE(placeholder->isVisible());
    QObject *timer = object("placeholderTimer");
    EXPECT_EQ(timer->property("interval").toInt(), 2000);
    EXPECT_TRUE(timer->property("running").toBool());
    // Each placeholder cross-fades into the next over 0.3 seconds, easing in and out.
    QString previous = QStringLiteral("@yourhandle");
    for (const char *expected : {"Your Name", "your.studio", "Shot by You", "@yourhandle"}) {
        SCOPED_TRACE(expected);
        // A fresh driver for each step: animation time moves only by advance, not by the clock.
        test::ManualAnimationDriver animations;
        // Fired by hand instead of waiting two seconds; the four steps go once round the list and
        // end at the first placeholder.
        QMetaObject::invokeMethod(timer, "triggered");
        EXPECT_EQ(placeholder->property("text").toString(), QString::fromLatin1(expected));
        EXPECT_EQ(leaving->property("text").toString(), previous);
        // Halfway through 300 milliseconds an easing that is symmetric gives about 0.5. The next
        // 170 make 320, past the end, so the opacities are exact there.
        animations.advance(150);
        EXPECT_NEAR(placeholder->opacity(), 0.5, 0.15) << "half way";
        EXPECT_NEAR(leaving->opacity(), 0.5, 0.15);
        animations.advance(170);
        EXPECT_EQ(placeholder->opacity(), 1.0);
        EXPECT_EQ(leaving->opacity(), 0.0);
        previous = QString::fromLatin1(expected);
    }

    EXPECT_FALSE(item("clearHandleButton")->isVisible());
    // The options scrolled down with the wheel until the field shows, as a user would.
    QQuickItem *scroller = item("optionsScroller");
    QQuickItem *creator = item("creatorSection");
    const auto sceneRect = [](QQuickItem *of) { return of->mapRectToScene(QRectF(0, 0, of->width(), of->height())); };
    auto scrolling = std::make_unique<test::ManualAnimationDriver>();
    // How far a notch goes depends on how fast the notches come (Flickable reads the clock), so
    // as many notches as it takes, within a bound.
    for (int notch = 0; notch < 40 && !sceneRect(scroller).contains(sceneRect(creator)); ++notch) {
        wheel(centreOf(scroller), -120);
        scrolling->advance(300); // each notch's flick comes to rest
    }
    ASSERT_FALSE(scroller->property("moving").toBool());
    ASSERT_TRUE(sceneRect(scroller).contains(sceneRect(creator)))
        << sceneRect(creator).top() << "-" << sceneRect(creator).bottom() << " in " << sceneRect(scroller).top() << "-"
        << sceneRect(scroller).bottom() << " at " << scroller->property("contentY").toDouble();
    const double bodyHeight = scroller->property("contentHeight").toDouble();
    const QRectF before = sceneRect(creator);
    // Gives animations back to the real clock, which the waits for the scroll timer and its
    // animation below rely on.
    scrolling.reset();
    // A real click at the field's place, which is why it had to be scrolled into view first.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centreOf(field).toPoint());
    ASSERT_TRUE(field->hasActiveFocus());
    for (const char key : {'@', 'a', 'n', 'a'})
        QTest::keyClick(window.get(), key);
    EXPECT_EQ(model()->userHandle(), QStringLiteral("@ana"));
    EXPECT_EQ(model()->storage().configuration.value().userHandle, "@ana");
    EXPECT_EQ(textOf("stripHandle"), QStringLiteral("@ana"));
    EXPECT_TRUE(item("clearHandleButton")->isVisible());
    EXPECT_FALSE(placeholder->isVisible());

    // There is no keyboard to make room for: the options grow by nothing, and a field in view
    // stays where it was clicked.
    QSignalSpy scrolled(object("scrollToHandle"), SIGNAL(triggered()));
    QObject *scroll = object("optionsScroll");
    // The timer still fires after the focus, but finds the section in view and starts no scroll.
    ASSERT_TRUE(scrolled.wait(2000));
    EXPECT_FALSE(scroll->property("running").toBool());
    EXPECT_EQ(scroller->property("contentHeight").toDouble(), bodyHeight);
    EXPECT_EQ(sceneRect(creator), before);

    // Reached with the keyboard from the top, the Creator section scrolls only as far as it takes
    // to show whole.
    QTest::keyClick(window.get(), Qt::Key_Escape); // the editing ends
    // The focus has to be gone first: forcing it on a field that still has it would change nothing
    // and start no timer.
    ASSERT_FALSE(field->hasActiveFocus());
    scrolling = std::make_unique<test::ManualAnimationDriver>();
    for (int notch = 0; notch < 40 && scroller->property("contentY").toDouble() > 0; ++notch) {
        wheel(centreOf(scroller), 120);
        scrolling->advance(300);
    }
    scrolling.reset();
    ASSERT_EQ(scroller->property("contentY").toDouble(), 0);
    // Without this the section might already show at the top, and the scroll tested below would
    // have nothing to do.
    ASSERT_FALSE(sceneRect(scroller).contains(sceneRect(creator)));
    field->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(scrolled.wait(2000));
    // Made while the scroll is running, so its end is still to come.
    QSignalSpy scrollEnded(scroll, SIGNAL(finished()));
    ASSERT_TRUE(scroll->property("running").toBool());
    ASSERT_TRUE(scrollEnded.wait(2000));
    const QRectF shown = sceneRect(scroller);
    const QRectF section = sceneRect(creator);
    EXPECT_TRUE(shown.contains(section)) << section.top() << "-" << section.bottom() << " in " << shown.top() << "-"
                                         << shown.bottom();
    // A section below the view needs only its lower edge brought in, so the two bottoms meet.
    EXPECT_NEAR(section.bottom(), shown.bottom(), 1) << "no further than it takes";

    // Escape ends the editing; it leaves the screen only when no text is being edited.
    QObject *header = screen->property("header").value<QObject *>();
    EXPECT_FALSE(header->property("escapeGoesBack").toBool());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(field->hasActiveFocus());
    EXPECT_TRUE(header->property("escapeGoesBack").toBool());
    EXPECT_EQ(model()->userHandle(), QStringLiteral("@ana"));

    click(item("clearHandleButton"));
    QCoreApplication::processEvents();
    EXPECT_EQ(model()->userHandle(), QString());
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_FALSE(item("clearHandleButton")->isVisible());
}

TEST_F(ShotCardScreenTest, LongAndForeignHandlesStayInsideTheStripCutAsTheFileCutsThem)
{
    ASSERT_TRUE(openScreen(QStringLiteral("ShotCardView")));
    openShotCardPhoto(writePhoto(QStringLiteral("photo.png"), 800, 600));
    const QRectF strip = rectOf("shotCardStrip");
    const QImage canvasLike(1, 1, QImage::Format_RGB32);
    // Four ways to be too long: Latin letters without a break, Japanese without spaces, Arabic
    // from right to left, and emoji, some of which take two UTF-16 units each.
    for (const QString &handle :
         {QString(3000, QLatin1Char('m')), QString::fromUtf8("写真家の名前はとても長いです").repeated(30),
          QString::fromUtf8("اسم المصور طويل جدا").repeated(30), QString::fromUtf8("📷✨🌅").repeated(200)}) {
        model()->setUserHandle(handle);
        QCoreApplication::processEvents();
        QQuickItem *line = item("stripHandle");
        // The text the file draws for this photo: shrunk to 60 %, then cut with "…".
        const auto file = makeShotCardGeometry({800, 600}, ShotCardPadding::none);
        ASSERT_TRUE(file);
        // Made from the model's own metadata and configuration, the ones the preview shows, so the
        // two texts have to agree.
        const ShotCardStripContent drawn =
            layoutShotCardStrip(*file, makeShotCardLayout(model()->metadata(), model()->configuration()),
                                model()->configuration(), canvasLike);
        const QString shown = line->property("text").toString();
        EXPECT_EQ(shown, drawn.handle.text);
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << "cut with an ellipsis";
        EXPECT_LT(shown.size(), handle.size());
        EXPECT_FALSE(line->property("truncated").toBool()) << "the screen cuts nothing more";
        EXPECT_EQ(line->property("lineCount").toInt(), 1);
        // The line's position is measured from the strip's corner, so 0 and the strip's size are
        // its limits.
        EXPECT_GE(line->x(), 0);
        EXPECT_LE(line->x() + line->width(), strip.width());
        EXPECT_LE(line->property("contentWidth").toDouble(), line->width() + 1);
        EXPECT_LE(line->y() + line->height(), strip.height());
    }
}

TEST_F(ShotCardScreenTest, EmojiInTheHandleShowInColourOnTheCard)
{
    ASSERT_TRUE(openScreen(QStringLiteral("ShotCardView")));
    openShotCardPhoto(writePhoto(QStringLiteral("photo.png"), 800, 600));
    // Red squares, which fontconfig alone would draw from a monochrome symbol face.
    model()->setUserHandle(QString::fromUtf8("@ana 🟥🟥"));
    settle();
    const QImage shot = window->grabWindow();
    QQuickItem *line = item("stripHandle");
    const QRect area = line->mapRectToScene(QRectF(0, 0, line->width(), line->height())).toAlignedRect();
    int coloured = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The grab is in device pixels: at a ratio of 2, the point (10, 5) of the window is
            // pixel (20, 10).
            const QColor pixel = shot.pixelColor(QPoint(x, y) * shot.devicePixelRatio());
            // Adds 1 for each strongly coloured pixel. Greys have a saturation of 0, and the limit
            // on value leaves out near-black pixels, where a trace of colour already gives a high
            // saturation.
            coloured += pixel.hsvSaturation() > 120 && pixel.value() > 60;
        }
    }
    EXPECT_GT(coloured, 10) << "grey ink alone has none";
}

TEST_F(ShotCardScreenTest, SaveAsksForAReviewOnlyAfterItSucceeded)
{
    ASSERT_TRUE(openScreen(QStringLiteral("ShotCardView")));
    openShotCardPhoto(writeCameraPhoto(QStringLiteral("phone.jpg"), 800, 600));
    QSignalSpy reviews(model(), &ShotCardViewModel::reviewRequested);
    RootViewModel *root = composition->environment().rootViewModel;

    exportAs("save");
    ASSERT_EQ(libraryFiles.size(), 1);
    EXPECT_TRUE(reviews.isEmpty()) << "not before the library answered";
    // The test answers for the photo library, here with a refusal; until then the export has no
    // result.
    libraryCompletion(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(model()->exportFlow()->toastMessage(), QStringLiteral("Unable to save"));
    EXPECT_TRUE(reviews.isEmpty());

    exportAs("save");
    libraryCompletion(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(model()->exportFlow()->toastMessage(), QStringLiteral("Saved to Photos"));
    ASSERT_EQ(reviews.size(), 1);
    EXPECT_EQ(reviews[0], (QList<QVariant>{QStringLiteral("shotCard"), QStringLiteral("save")}));
    EXPECT_TRUE(root->isReviewPending());
    const auto names = analytics->eventNames();
    // The event is counted for the refused save as well as for the one that worked.
    EXPECT_EQ(std::count(names.begin(), names.end(), "save"), 2);
}

TEST_F(ShotCardScreenTest, ASavedCardThatCouldNotKeepAllTheTagsSaysSoUnderTheToast)
{
    ASSERT_TRUE(openScreen(QStringLiteral("ShotCardView")));
    // A compact camera's photo: its first IFD0 entry (the make) has type 0, which no file may carry.
    QByteArray exif = cameraExif("Compact", "PowerShot");
    // 8 bytes of header, 2 of entry count and 2 of tag lead to byte 12, the low byte of the type.
    // The high byte is already 0, so the type 2 becomes 0.
    exif[8 + 2 + 2] = 0;
    openShotCardPhoto(writeCameraPhoto(QStringLiteral("compact.jpg"), 800, 600, exif));

    exportAs("save");
    ASSERT_EQ(libraryFiles.size(), 1);
    libraryCompletion(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(model()->exportFlow()->toastMessage(),
              QStringLiteral("Saved to Photos\nSome metadata could not be kept"));
    // The capsule shows the note as a second line.
    QQuickItem *toast = item("toast");
    ASSERT_NE(toast, nullptr);
    QQuickItem *label = nullptr;
    for (QQuickItem *child : toast->findChildren<QQuickItem *>()) {
        if (child->property("text").toString().startsWith(QLatin1String("Saved to Photos")))
            label = child;
    }
    ASSERT_NE(label, nullptr);
    settle();
    // One line for each half of the message; three would mean that the note had to wrap.
    EXPECT_EQ(label->property("lineCount").toInt(), 2) << "in a window " << window->width() << " wide";

    // A photo whose tags all go along shows the toast alone.
    openShotCardPhoto(writeCameraPhoto(QStringLiteral("phone.jpg"), 800, 600));
    exportAs("save");
    libraryCompletion(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(model()->exportFlow()->toastMessage(), QStringLiteral("Saved to Photos"));
}

TEST_F(ShotCardScreenTest, ShareOpensTheSheetWithThePictureThePreviewShows)
{
    ASSERT_TRUE(openScreen(QStringLiteral("ShotCardView")));
    model()->setUserHandle(QStringLiteral("@lena.shoots"));
    model()->setPadding(QStringLiteral("medium"));
    openShotCardPhoto(writeCameraPhoto(QStringLiteral("phone.jpg"), 1000, 750));
    QSignalSpy reviews(model(), &ShotCardViewModel::reviewRequested);

    exportAs("share");
    QObject *shareSheet = object("shareSheet");
    QTRY_VERIFY(shareSheet->property("opened").toBool());
    const QList<QUrl> items = shareSheet->property("model").value<NativeShareSheet *>()->items();
    ASSERT_EQ(items.size(), 1);
    const QImage file = readImage(items[0]);

    // The file is the card scaled up: the same height for its width, and the strip's texts where
    // the preview puts them.
    const double k = file.width() / item("shotCardPreview")->width();
    // One preview pixel of rounding becomes k pixels in the file, which is the tolerance: at k =
    // 3, 3 pixels.
    EXPECT_NEAR(file.height(), item("shotCardPreview")->height() * k, k);
    const QRectF strip = rectOf("shotCardStrip");
    for (const char *name : {"stripLogo", "stripCameraName", "stripSettings", "stripHandle"}) {
        // From the strip's corner to the card's, then times k: at k = 3, an item at (40, 10) in a
        // strip at (0, 300) is looked for at (120, 930).
        const QRectF r = rectOf(name).translated(strip.topLeft());
        const QRect inFile = QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k).toAlignedRect();
        int dark = 0;
        // bottom() and right() are the last row and column inside the rectangle, so <= takes them
        // in. One pixel darker than mid-grey is enough as ink.
        for (int y = inFile.top(); y <= inFile.bottom(); ++y)
            for (int x = inFile.left(); x <= inFile.right(); ++x)
                dark += qGray(file.pixel(x, y)) < 128;
        EXPECT_GT(dark, 0) << name << " has ink in the file where the preview draws it";
    }

    // After the sheet is closed the items have been let go, and one review request has come in
    // since the export began.
    QMetaObject::invokeMethod(shareSheet, "close");
    QCoreApplication::processEvents();
    EXPECT_TRUE(model()->exportFlow()->shareItems().isEmpty());
    ASSERT_EQ(reviews.size(), 1);
    EXPECT_EQ(reviews[0][1].toString(), QStringLiteral("share"));
}

TEST_F(ShotCardScreenTest, AFailedPickLeavesTheScreenAsItWas)
{
    ASSERT_TRUE(openScreen(QStringLiteral("ShotCardView")));
    openShotCardPhoto(writeCameraPhoto(QStringLiteral("phone.jpg"), 1200, 900));
    const QRectF photo = rectOf("shotCardPhoto");

    const QString broken = folder.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Starts with the marks of a JPEG, so it is taken for one and fails in the decoder rather than
    // as an unknown format.
    file.write("\xff\xd8\xff\xe0 this is not a photo");
    file.close();
    // Announced before the load, because the JPEG reader logs this message while it works.
    expectWarning(QStringLiteral("JPEG datastream contains no image"));
    QSignalSpy failed(loader(), &PhotoLoader::loadFailed);
    loader()->openUrl(QUrl::fromLocalFile(broken));
    // The failure may come during openUrl itself; waiting for a second signal would then run out.
    // The spy was made before the call for the same reason.
    ASSERT_TRUE(!failed.isEmpty() || failed.wait(10000));
    QCoreApplication::processEvents();

    EXPECT_TRUE(item("shotCardPicture")->isVisible());
    EXPECT_EQ(rectOf("shotCardPhoto"), photo);
    // The size of the first photo, in the loader as well as in the export flow, so an export now
    // would still give the old picture.
    EXPECT_EQ(loader()->photoSize(), QSize(1200, 900));
    EXPECT_TRUE(model()->hasPhoto());
    EXPECT_EQ(model()->exportFlow()->photo().size(), QSize(1200, 900));
    EXPECT_EQ(textOf("stripCameraName"), QStringLiteral("Canon EOS R5"));
    EXPECT_FALSE(item("noMetadataNotice")->isVisible());
    EXPECT_TRUE(model()->exportFlow()->toastMessage().isEmpty());
}

} // namespace
} // namespace vistrel
