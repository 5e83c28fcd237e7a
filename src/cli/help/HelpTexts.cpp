/*
 * Holds the commands' help as data and lays it out as text. makeCommands builds the list once,
 * joining each command's own options with the groups that several commands share; commandHelps
 * hands the list out and findCommandHelp looks a name up in it. overviewText and commandHelpText
 * print from it, leaving the layout to listOptions and wrap, and both add the same paragraphs on
 * inputs and exit status. The texts spell out defaults, limits and ratios in prose, so they have
 * to change together with the code that applies them.
 */
#include "cli/help/HelpTexts.h"

#include <sstream>

namespace vistrel::cli {

namespace {

// The choices of panorama's --ratio, whose text spells out the same nine, so both change together.
// Being a global, the list is filled at program start, and commandHelps must not be called from
// another file's global initializer, which could run before that.
const std::vector<std::string> ratios = {"16:9", "5:3", "3:2", "7:5", "4:3", "5:4", "1:1", "4:5", "3:4"};

// files is the noun for what the command writes and lands in the middle of a sentence: "tiles"
// gives "Write the tiles into DIR".
OptionHelp outOption(const std::string &files)
{
    return {"-o", "--out", "DIR",
            "Write the " + files +
                " into DIR (made when missing). Files of an earlier run there with this command's own names are "
                "replaced or removed, so DIR ends up holding exactly this run's files; nothing else in DIR is "
                "touched. With several photos, each gets a sub-folder of DIR named after it. Without --out, each "
                "photo's files go into a new folder in the current folder named after the photo and the command "
                "(IMG_0001-grid, or IMG_0001-grid-2 when that exists).",
            ValueKind::folder};
}

// The options shared by the commands that write files. keepsMetadataAlways is true for a command
// whose files carry the photo's tags anyway, as shotcard's do.
std::vector<OptionHelp> toolOptions(const std::string &files, bool keepsMetadataAlways)
{
    std::vector<OptionHelp> options{
        outOption(files),
        {"", "--save", "", "Also add the files to the photo library (~/Pictures/Vistrel, or VISTREL_PHOTO_LIBRARY)."},
        {"", "--quality", "N",
         "JPEG quality, 1 to 100 (default 100). The colour is never subsampled (4:4:4) whatever the quality.",
         ValueKind::text},
        {"", "--dry-run", "",
         "Print what would be written (the file names, their sizes in pixels and the rectangle of the photo "
         "each shows) and write nothing."},
        {"", "--json", "",
         "Print one JSON document instead of the file names: for every photo its path, its status, the files "
         "written, the files saved to the photo library with --save, its warnings and its errors."},
        {"", "--sdr", "",
         "Write plain JPEG files of an HDR photo (one with a gain map), without the gain map. Without it every "
         "file of an HDR photo is an Ultra HDR JPEG carrying its part of the gain map, which HDR screens and "
         "Instagram show brighter; a photo whose gain map cannot be read is written as SDR with a warning."},
    };
    // Offering --keep-metadata where the tags are kept regardless would suggest that leaving it
    // out drops them.
    if (!keepsMetadataAlways) {
        options.push_back({"", "--keep-metadata", "",
                           "Copy the photo's camera, lens, exposure and date tags into the files. Without it the "
                           "files hold no tags but the colour profile. Where the photo was taken (GPS, place "
                           "names) is never copied."});
    }
    return options;
}

// Shared by the commands that place the photo in an editing window: grid, panorama and square. The
// 1000 points named under --viewport repeat ViewportOptions::defaultWidth, and the defaults of
// --zoom and --pan repeat that struct's initial values.
std::vector<OptionHelp> viewportOptions()
{
    return {
        {"", "--zoom", "Z", "Zoom of the photo in the editing window, 1 to 4 (default 1: the photo just fills it).",
         ValueKind::text},
        {"", "--pan", "X,Y",
         "Moves the zoomed photo in the window, each from -1 to 1 as a fraction of how far it can move "
         "(default 0,0: centred). Positive X moves the photo right, so the window shows its left side; negative "
         "X shows its right side. Positive Y moves it down and shows its top; negative Y shows its bottom.",
         ValueKind::text},
        {"", "--viewport", "WxH",
         "The size in points of the app's editing window the photo is placed in. Give the size of the window "
         "you worked in to get exactly the files the app exports for the same zoom and pan. Without it the "
         "window is 1000 points wide and has the shape of the result, so the photo fills it as far as its "
         "shape allows and the middle is kept.",
         ValueKind::text},
    };
}

// Takes first by value, so the caller's temporary list is extended and handed back. The order of
// the arguments is the order in the printed help: makeCommands puts a command's own options first,
// then the viewport options, then the shared output options.
std::vector<OptionHelp> join(std::vector<OptionHelp> first, const std::vector<OptionHelp> &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The order of the entries here is the order in which the overview lists the commands. A name
// stands both in the first field, which findCommandHelp matches, and in the synopsis, so renaming
// a command means changing both.
std::vector<CommandHelp> makeCommands()
{
    // Ends the description of the three commands that take viewportOptions. Those descriptions
    // leave a space before it, because the pieces are joined without one.
    const std::string cutting =
        "The photo is placed in an editing window as the app places it; --zoom, --pan and --viewport move it "
        "there. The files are JPEG, with the photo's colour profile.";
    std::vector<CommandHelp> commands;
    // A profile grid puts the newest post first, which is why the numbers run backwards. With 2x3,
    // tile-1 is bottom right, tile-3 bottom left, tile-4 top right and tile-6 top left.
    commands.push_back(
        {"grid", "vistrel grid [OPTION]... PHOTO...", "cut a photo into the tiles of a profile grid",
         "Cuts each photo into 3, 6 or 9 tiles of 3:4 that, posted in order, show the photo across a profile "
         "grid. tile-1.jpg is the bottom-right tile, the first to post; the numbers go on right to left and up "
         "to the top-left tile, the last. " +
             cutting,
         join({{"",
                "--layout",
                "ROWSxCOLUMNS",
                "Rows by columns: 1x3, 2x3 or 3x3 (default 3x3).",
                ValueKind::choice,
                {"1x3", "2x3", "3x3"}}},
              join(viewportOptions(), toolOptions("tiles", false)))});
    commands.push_back(
        {"panorama", "vistrel panorama [OPTION]... PHOTO...", "cut a wide photo into the slides of a carousel",
         "Cuts each photo into side-by-side slides that, swiped through in order, show it as one seamless "
         "panorama; slide-1.jpg is the left end. " +
             cutting,
         join({{"",
                "--slides",
                "N",
                "Number of slides, 2 to 10 (default 2).",
                ValueKind::choice,
                {"2", "3", "4", "5", "6", "7", "8", "9", "10"}},
               {"", "--ratio", "W:H",
                "Shape of each slide: 16:9, 5:3, 3:2, 7:5, 4:3, 5:4, 1:1, 4:5 or 3:4 (default 16:9).",
                ValueKind::choice, ratios}},
              join(viewportOptions(), toolOptions("slides", false)))});
    // Has its own list of ratios: it adds original and leaves out the portrait shapes 4:5 and 3:4,
    // since --direction vertical is what turns a ratio to portrait.
    commands.push_back(
        {"square", "vistrel square [OPTION]... PHOTO...", "fit a photo on a square with coloured bands",
         "Places each photo on a square picture, as long as the photo's longer side, and fills the rest with "
         "two bands of one colour. The photo is first cut to --ratio; --ratio original keeps its whole shape. " +
             cutting,
         join({{"",
                "--ratio",
                "W:H",
                "Shape the photo is cut to, long side first: 16:9, 5:3, 3:2, 7:5, 4:3, 5:4 or 1:1 (default 4:3); "
                "original keeps the photo's own shape, so nothing is cut, and puts the bands where it leaves "
                "room. A portrait ratio such as 4:5 is refused: use 5:4 with --direction vertical.",
                ValueKind::choice,
                {"original", "16:9", "5:3", "3:2", "7:5", "4:3", "5:4", "1:1"}},
               {"",
                "--direction",
                "horizontal|vertical",
                "horizontal: a landscape photo with bands above and below; vertical: the ratio turned to "
                "portrait, with bands left and right (default horizontal).",
                ValueKind::choice,
                {"horizontal", "vertical"}},
               {"", "--color", "COLOUR",
                "Colour of the bands: RRGGBB, #RRGGBB, #RGB or a CSS colour name such as black (default "
                "white).",
                ValueKind::text}},
              join(viewportOptions(), toolOptions("square", false)))});
    // Shows the photo whole, so it takes neither the viewport options nor the text about cutting.
    // The choices of --hide are the single parts, while its value may join several with commas, as
    // in camera,exif.
    commands.push_back(
        {"shotcard", "vistrel shotcard [OPTION]... PHOTO...", "add a strip with the camera and exposure below a photo",
         "Writes each photo whole with a strip below it that names the camera and lens and shows the "
         "exposure (ISO, shutter speed, aperture, focal length) read from its tags, and a handle. The file "
         "keeps the photo's tags, never where it was taken.",
         join(
             {{"", "--handle", "TEXT", "The handle shown in the strip, such as @name (default none).", ValueKind::text},
              {"",
               "--padding",
               "none|medium|large",
               "Frame around the photo (default none).",
               ValueKind::choice,
               {"none", "medium", "large"}},
              {"", "--background", "COLOUR",
               "Colour of the frame and the strip: RRGGBB, #RRGGBB, #RGB or a CSS colour name (default "
               "white).",
               ValueKind::text},
              {"",
               "--align",
               "leading|trailing",
               "Side of the strip the camera goes to (default trailing).",
               ValueKind::choice,
               {"leading", "trailing"}},
              {"",
               "--hide",
               "LIST",
               "Leave parts out, a comma-separated list of camera, exif and creator.",
               ValueKind::choice,
               {"camera", "exif", "creator"}}},
             toolOptions("picture", true))});
    // Prints tags and writes no pictures, so it takes none of the shared output options and
    // describes a --json of its own, whose document differs from the one the other commands print.
    commands.push_back(
        {"metadata",
         "vistrel metadata [OPTION]... PHOTO...",
         "print a photo's camera and exposure tags",
         "Prints the camera, lens, exposure and date tags of each photo and its size, as the shotcard strip "
         "would show them, and for an HDR photo its headroom above SDR white and the gain map it holds. Raw "
         "camera files are read too.",
         {{"", "--json", "",
           "Print JSON: one object for one photo, an array of objects for several photos, a folder or a list. "
           "Beside the texts (iso, shutterSpeed, aperture, focalLength...), isoValue, exposureTimeSeconds, "
           "fNumber and focalLengthMm give the numbers, null when the photo does not say. An HDR photo's "
           "object also has hdr: its source (ultra-hdr, iso-jpeg, adobe-jpeg, apple-jpeg, apple-heic or "
           "heif-tmap), headroomStops and gainMapSize (width and height)."}}});
    return commands;
}

// Wraps text at `width` columns, every line starting with `indent` spaces; blank lines stay.
std::string wrap(const std::string &text, std::size_t indent, std::size_t width = 80)
{
    std::ostringstream out;
    std::istringstream paragraphs(text);
    std::string paragraph;
    bool first = true;
    // Each line break in the text starts a new paragraph. An empty paragraph has no words and adds
    // just its line break, which is how a blank line stays.
    while (std::getline(paragraphs, paragraph)) {
        if (!first)
            out << '\n';
        first = false;
        std::istringstream words(paragraph);
        std::string word;
        std::size_t column = 0;
        while (words >> word) {
            // The one stands for the space before the word. At column 74 a word of 5 letters ends
            // exactly at 80 and stays; one of 6 moves to the next line. The test on column keeps a
            // word longer than the whole width from leaving an empty line first: it stands alone
            // and runs over. Lengths are counted in bytes, so a character outside ASCII counts
            // more than once.
            if (column > 0 && column + 1 + word.size() > width) {
                out << '\n';
                column = 0;
            }
            // The indent is written with the first word of a line, so blank lines carry no
            // trailing spaces. It counts towards the width: at indent 8 there is room for 72
            // characters.
            if (column == 0) {
                out << std::string(indent, ' ') << word;
                column = indent + word.size();
            } else {
                out << ' ' << word;
                column += 1 + word.size();
            }
        }
    }
    // The result ends with a line break even for an empty text, so callers start the next heading
    // with a single one to get a blank line between.
    out << '\n';
    return out.str();
}

std::string optionLabel(const OptionHelp &option)
{
    // The four spaces are as wide as a short name with its comma and space, so the long names line
    // up: "-o, --out DIR" above "    --save".
    std::string label = option.shortName.empty() ? "    " : option.shortName + ", ";
    label += option.longName;
    if (!option.value.empty())
        label += " " + option.value;
    return label;
}

void listOptions(std::ostringstream &out, const std::vector<OptionHelp> &options)
{
    for (const OptionHelp &option : options) {
        out << "  " << optionLabel(option) << '\n';
        // Six columns deeper than the label, which starts at column 2, so that the labels stand
        // out down the left edge.
        out << wrap(option.text, 8);
    }
}

} // namespace

const std::vector<CommandHelp> &commandHelps()
{
    // Built on the first call and never changed afterwards, so references to the list and pointers
    // to its entries stay valid until the program ends.
    static const std::vector<CommandHelp> commands = makeCommands();
    return commands;
}

// The match is exact and minds upper and lower case. Null means no such command, which is also the
// answer for "help" and for options; the code that starts the program relies on that to tell a
// command from a photo's path.
const CommandHelp *findCommandHelp(const std::string &name)
{
    for (const CommandHelp &command : commandHelps()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// Printed in the overview and after the own options of each command, so an option listed here must
// not be repeated in a command's list, or its help would show it twice.
const std::vector<OptionHelp> &generalOptions()
{
    static const std::vector<OptionHelp> options{
        {"-r", "--recursive", "", "Also take the photos in the sub-folders of a folder given as input."},
        {"-q", "--quiet", "", "No progress lines."},
        {"", "--verbose", "",
         "Also show the warnings of the libraries underneath (image readers, the desktop session)."},
        {"-h", "--help", "", "Show this help and exit."},
    };
    return options;
}

std::string inputsText()
{
    return "PHOTO is a file (JPEG, HEIC, HEIF, AVIF, PNG, WebP, TIFF, BMP or GIF), a folder (its image files, "
           "by name; with -r those of its sub-folders too) or @LIST, a text file naming one photo or folder a "
           "line; after --, @NAME is a photo's name. Photos are worked on in parallel; results are printed in the "
           "order given.";
}

// The ranking for several photos does not follow the numbers: photos that end with 0, 3 and 1 give
// 1, because a failed export outranks an unreadable photo.
std::string exitStatusText()
{
    return "0 every photo done; 2 usage error (a wrong option or value, nothing is read or written); 1 an export "
           "failed (the file could not be written or saved, or the photo cannot be cut so); 3 a photo cannot be "
           "read. With several photos the status is the worst outcome: 2, then 1, then 3, then 0. Warnings (a "
           "file under 1080 pixels on its short side, which Instagram upscales) do not change it.";
}

std::string environmentText()
{
    // The line break between the two variables makes wrap start each of them on a line of its own.
    return "VISTREL_PIXEL_LIMIT: the largest photo read, in pixels (default 250000000); a value that is not a "
           "positive whole number is a usage error.\nVISTREL_PHOTO_LIBRARY: the folder --save adds to (default "
           "~/Pictures/Vistrel).";
}

std::string overviewText()
{
    std::ostringstream out;
    out << "Usage:\n"
        << "  vistrel                      open the app\n"
        << "  vistrel --tool TOOL [PHOTO]  open the app on grid, panorama, square or shotcard, with the photo\n"
        << "  vistrel COMMAND [OPTION]... PHOTO...\n"
        << "  vistrel help COMMAND         the options of COMMAND, their values and defaults\n\n"
        << "Commands:\n";
    for (const CommandHelp &command : commandHelps()) {
        std::string name = command.name;
        // Pads the name on a copy, so the summaries start in one column. The longest names have 8
        // letters and keep two spaces; a name of 10 would touch its summary, and a longer one
        // would be cut.
        name.resize(10, ' ');
        out << "  " << name << command.summary << '\n';
    }
    out << "\nOptions of every command:\n";
    listOptions(out, generalOptions());
    // Written by hand because --version is answered only as the first argument; in generalOptions
    // it would also show up in the help of each command.
    out << "  -V, --version\n" << wrap("Print the version and exit.", 8);
    out << "\nInputs:\n" << wrap(inputsText(), 2);
    out << "\nExit status:\n" << wrap(exitStatusText(), 2);
    out << "\nRun 'vistrel help COMMAND' or 'vistrel COMMAND --help' for a command's options.\n";
    return out.str();
}

std::string commandHelpText(const CommandHelp &command)
{
    std::ostringstream out;
    out << "Usage: " << command.synopsis << "\n\n" << wrap(command.text, 0);
    out << "\nOptions:\n";
    // The command's own options come first, so what sets it apart is read before the options that
    // all commands share.
    listOptions(out, command.options);
    listOptions(out, generalOptions());
    out << "\nInputs:\n" << wrap(inputsText(), 2);
    out << "\nExit status:\n" << wrap(exitStatusText(), 2);
    out << "\nEnvironment:\n" << wrap(environmentText(), 2);
    return out.str();
}

} // namespace vistrel::cli
