/*
 * Builds the templates of the program's dialogs: the help texts, the About box and message boxes.
 * Help texts start as a list of captions, sizes and rows, which LayOutDialog turns into placed
 * controls; the results are kept in a map by command id and looked up from there. The About box is
 * placed by hand at fixed coordinates. Both are built once, on first use, and then shared as
 * constants, while a message box is measured and laid out afresh for each call. Layout measures
 * text, so the system font must be usable before the first request for a help dialog.
 */
#include <algorithm>
#include <map>
#include <string_view>

#include "platform/Font.h"
#include "platform/Window.h"

#include "resources/CommandIds.h"
#include "resources/DialogLayout.h"
#include "resources/Resources.h"

#ifndef SORTILEX_VERSION
#error "SORTILEX_VERSION: the program's version, for the About box"
#endif

namespace resources {

namespace {

// One step of indentation; rows nested deeper use twice this. The indent also narrows the line: in
// a dialog 191 units wide, a single text indented by 20 wraps at 191 - 8 - 20 = 163 units.
constexpr int kIndent = 10;  // dialog units

// One help dialog before layout. Width and height, in dialog units, are minimums: LayOutDialog
// widens the dialog for a long caption and makes it taller when the wrapped rows need more room.
struct HelpSource {
    int command;
    const char* caption;
    int width;
    int height;
    std::vector<TextRow> rows;
};

// Makes a row of one text, the only sort that LayOutDialog word-wraps. A row with several texts is
// written out as a TextRow instead: it is given a single line, with its texts side by side, each
// as wide as it measures.
TextRow Text(const char* text, int indent = 0) {
    return {indent, {text}};
}

// The key of each entry is the help command that opens it, and it must be unique in the list. A
// height too small for its text does no harm: one row of L lines needs 3 + 8L + 1 + 18 + 3 units,
// so a dialog given 42 keeps that height for two lines (41) and grows to 49 for three. The list is
// built anew at each call, which is why HelpDialogs keeps the finished templates.
std::vector<HelpSource> HelpSources() {
    return {
        {cmFrequencyAnalysesHelp, "Frequency Analyses Help", 182, 39,
         {Text("Analyze how many Times Numbers were drawn during Indicated Period of Time.")}},
        {cmRegressionAnalysesHelp, "Regression Analyses Help", 274, 149,
         {Text("Analyze Frequency and Regression of Drawings during Indicated Period of Time."),
          Text("Colored Text show Regression Factor, Correlation Coefficient, and Frequency (Expected Frequency in "
               "Brackets) of Drawing for Indicated Number."),
          Text("Each Color is attributed to a Particular Time-Period."),
          Text("Positive Regression Factor means Increasing the Number Drawing Frequency during Tested Time-Period, "
               "Negative means Decreasing."),
          Text("Correlation Coefficient indicates how Closely the Line of Regression is Related to Actual Increasing "
               "or Decreasing of Drawing Frequency. In Brackets Correlation Coefficient shown in Percents. The Best "
               "Possible Correlation = 1 or -1 (100 %)."),
          Text("Graphic Representation of Regression for Particular Time-Period is shown on Graph as a Colored Line. "
               "Vertical Lines show Actual Drawings."),
          Text("To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' "
               "Menu.")}},
        {cmConjunctionAnalysesHelp, "Conjunction Analyses Help", 182, 61,
         {Text("Analyze how many Times Numbers were drawn with Particular Number during Indicated Period of Time."),
          Text("Select Number to test by Clicking the Left Mouse Button over the Number or Vertical Line on Graph for "
               "that Number.")}},
        {cmOverdueChartHelp, "'OVERDUE' Chart Analyses Help", 186, 81,
         {Text("Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, if there is a "
               "Tendency for the Frequencies to become 'Equal'."),
          Text("Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often Recently, and 10 "
               "meaning very 'COLD' Number, 'OVERDUE' for Drawing(?).")}},
        {cmFrequencyChartOverviewHelp, "Frequency Chart Help", 187, 53,
         {Text("Analyze Number of Times Numbers were drawn from Saturday May 7, 1988 to Selected Date."),
          Text("First select End-Date for the Chart, then View the Chart.")}},
        {cmFrequencyChartSelectHelp, "Frequency Chart - Select Date Help", 191, 153,
         {Text("Analyze Number of Times Numbers were drawn from Saturday May 7, 1988 to Selected Date."),
          Text("First select End-Date for the Chart."),
          Text("To select Date:", kIndent),
          Text("Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws Back or "
               "Forward, or/and",
               2 * kIndent),
          Text("Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead,8 "
               "Draws Ahead, to First Entered Draw (Saturday May 7, 1988), or to Last Entered Draw.",
               2 * kIndent),
          Text("When Date is selected click on 'View Chart' Button to View the Chart.")}},
        {cmFrequencyChartHelp, "Frequency Chart Help", 163, 42,
         {Text("Analyze Number of Times Numbers were drawn from Saturday May 7, 1988 to Selected Date.")}},
        {cmPatternsHelp, "'PATTERNS' Analyses Help", 203, 87,
         {Text("Analyze 'Patterns' composed from Past Four Year Draws."),
          Text("Each Small Vertical Magenta Line represents one Draw of a Number. Numbers are each in One Row of "
               "Magenta Lines. Indicated Number is Highlighted with Yellow Color."),
          Text("To change Indicated Number click the Left Mouse Button over the Row or Draw of Interest.")}},
        {cmDataEntryOverviewHelp, "Enter New or Change Old Data Help", 132, 74,
         {Text("Entering Numbers of New Draw or Changing Number(s) of Old Data."),
          Text("First Select Date for Input, then Enter New or Change Old Number(s), and Finally Save the Input.")}},
        {cmDataEntrySelectHelp, "Enter New or Change Old Data - Select Date Help", 207, 112,
         {Text("Enter New or Change Old Number(s) (up to 208 Draws Back)."),
          Text("First select Date for Changes."),
          Text("To select Date:", kIndent),
          Text("Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead, 8 "
               "Draws Ahead, or to Last Entered Draw.",
               kIndent),
          Text("When Date is selected click on 'Enter/Change Data' Button to do the Input.")}},
        {cmDataEntryHelp, "Enter New or Change Old Data Help", 280, 123,
         {Text("Enter New or Change Old Numbers for Selected Date."),
          Text("New Numbers: to enter Number click Left Mouse Button over Number. Selected Number will be inside Red "
               "Rectangle."),
          Text("Old Numbers: to change Regular Number First deselect Unwanted Number by clicking Left Mouse Button "
               "over the Number. Red Rectangle should disappear. Select New Number by Clicking Left Mouse Button "
               "over Desired Number."),
          Text("Selected Number will be Inside a Red Rectangle."),
          Text("When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. Now, save New "
               "Input by Clicking 'Save New Data and Exit' (top) Button. To abandon Entering just Click 'Exit "
               "without Saving' Button.")}},
        {cmTrendGraphOverviewHelp, "Archives and Trend Graph Help", 149, 63,
         {Text("Analyze Frequency Trend Graph of Number Drawing from Selected Date."),
          Text("First select Start-Date for Graph, then View the Graph.")}},
        {cmTrendGraphSelectHelp, "Archives and Trend Graph - Select Date Help", 190, 151,
         {Text("Analyze Frequency Trend of Numbers Drawing from Selected Date."),
          Text("First select Start-Date for the Graph."),
          Text("To select Date:"),
          Text("Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws Back or "
               "Forward, or/and",
               kIndent),
          Text("Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead, 8 "
               "Draws Ahead, to First Entered Draw (Saturday May 7, 1988), or to the Last Entered Draw.",
               kIndent),
          Text("When Date is Selected click on 'View Graph' Button to View the Graph.")}},
        {cmTrendGraphHelp, "Trend Graph Help", 169, 101,
         {Text("Graph shows Frequency Trend of Number Drawing between two Indicated Dates."),
          Text("When Red Line goes Up, it means the Frequency of Drawing a Particular Number was Increasing, when it "
               "goes Down, Frequency was Decreasing."),
          Text("To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' "
               "Menu.")}},
        {cmSkippingHabitHelp, "Skipping Habit Table Help", 202, 116,
         {Text("Analyze Skipping Habit of Drawing of Particular Number during Indicated Period of Time."),
          Text("Select Time-Period from 'Time-Period' Pop-Up Menu."),
          {0, {"Possible Selections:", "1. Past 4 Years", "2. Past 2 Years"}},
          {kIndent, {"3. Past Year", "4. Past 6 Months", "5. Past 3 Months"}},
          {kIndent, {"6. Since Saturday May 7, 1988"}},
          Text("To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' "
               "Menu.")}},
        {cmEvidenceHelp, "Evidence Help", 280, 150,
         {Text("Does the history show anything but chance, and do the ratings predict anything? Every figure is "
               "computed from the held draws and compared with a fair draw, in which every set of numbers is "
               "equally likely."),
          Text("Tests: five ways a history could differ from a fair draw. A p-value is how often a fair draw "
               "would look at least this unusual; the corrected p allows for making five tests at once. Only a "
               "corrected p below 0.05 counts."),
          Text("Numbers: how often each number was drawn. The q-value allows for looking at every number at "
               "once; below 0.05 is unusual."),
          Text("Backtest: how many numbers of each draw every rating would have picked from the draws before "
               "it, beside what chance gives. A rating that does no better than chance is no help."),
          Text("A low p-value says the past was unusual, not what will be drawn next. Choose the Table with the "
               "buttons or the 'Table' Menu.")}},
        {cmImportHelp, "Importing Draws and Keys Help", 260, 150,
         {Text("Import Draws: drop a file of draws on the main window, or choose 'Import Draws...' in the "
               "'About' Menu to pick one in the desktop's file chooser, or open the file with Sortilex from the "
               "file manager. The lottery's record (its PDF or its text), a CSV file, or the lines of 'sortilex "
               "export' are read; a message tells what was imported, or why nothing was."),
          Text("From a terminal: sortilex import FILE (add --dry-run to see what would be imported)."),
          Text("'Update from the Lottery...' downloads the lottery's record and imports the new draws, as "
               "sortilex update does."),
          Text("Data Entry: type the numbers of a draw, each followed by Enter, instead of clicking them."),
          Text("Ctrl+P or the Print Screen key saves a picture of the screen in the Pictures folder; a message "
               "names the file.")}},
        {cmRandomGeneratorHelp, "Random Number Generator Help", 163, 61,
         {Text("Generate a Set of 6 Random Numbers."),
          Text("To generate New Set of Random Numbers click on 'Generate New Random Numbers' Button.")}},
    };
}

// The first call lays out all the help dialogs, whichever one is wanted, and later calls return
// the same map. A function's static is initialised when control first reaches it, so no text is
// measured during program start-up, before main has had a chance to run.
const std::map<int, platform::DialogTemplate>& HelpDialogs() {
    static const std::map<int, platform::DialogTemplate> dialogs = [] {
        std::map<int, platform::DialogTemplate> laidOut;
        for (const HelpSource& source : HelpSources()) {
            // emplace leaves an existing key alone, so if a command were listed twice, the first
            // entry would win and the second would be dropped silently.
            laidOut.emplace(source.command, LayOutDialog(source.caption, source.width, source.height, source.rows));
        }
        return laidOut;
    }();
    return dialogs;
}

}  // namespace

// Gives null for a command without a help dialog, such as cmAbout, so a caller can use it to test
// whether a command is a help command. The pointer leads into the static map, which isn't changed
// once built: it stays valid until the program ends, and the caller must not delete it.
const platform::DialogTemplate* HelpDialog(int command) {
    const auto& dialogs = HelpDialogs();
    const auto found = dialogs.find(command);
    return found == dialogs.end() ? nullptr : &found->second;
}

// Placed by hand, so nothing here grows to fit: a longer text needs its own coordinates changed.
// The texts, the frame and the button share the centre line x = 70, for example 10 + 120 / 2 for
// the frame and 50 + 40 / 2 for the button.
const platform::DialogTemplate& AboutDialog() {
    static const platform::DialogTemplate about = [] {
        using Kind = platform::DialogControl::Kind;
        platform::DialogTemplate t;
        t.caption = "About ";
        t.x = 89;
        t.y = 14;
        t.width = 141;
        t.height = 145;
        // LayOutDialog leaves this false to have a dialog centred over its owner; here the x and y
        // above give the place.
        t.positioned = true;
        // Fills in one control from a single line of the table below. The icon is held as a plain
        // pointer, not a copy, so the bitmap must live as long as this static template.
        const auto control = [](Kind kind, int id, int x, int y, int w, int h, std::string text,
                                const platform::Bitmap* icon = nullptr) {
            platform::DialogControl c;
            c.kind = kind;
            c.id = id;
            c.x = x;
            c.y = y;
            c.width = w;
            c.height = h;
            c.text = std::move(text);
            c.icon = icon;
            return c;
        };
        // The version joins the text before it as adjacent string literals, so SORTILEX_VERSION
        // must be defined as a quoted string.
        t.controls = {
            control(Kind::CenteredText, 102, 16, 15, 108, 9, "Sortilex"),
            // An icon control takes the icon's own size, whatever the template says.
            control(Kind::Icon, -1, 62, 40, platform::PixelsToDialogUnitsX(Icon().Width()), 16, "", &Icon()),
            control(Kind::CenteredText, 103, 20, 64, 100, 10, "for MS-Windows 3.0 and Up"),
            control(Kind::CenteredText, 104, 20, 84, 100, 10, "Version " SORTILEX_VERSION),
            control(Kind::BlackFrame, -1, 10, 8, 120, 106, ""),
            control(Kind::Button, cmOk, 50, 121, 40, 18, "OK"),
        };
        return t;
    }();
    return about;
}

namespace {

// The widest run of text between blanks and line breaks, in pixels.
int WidestWord(std::string_view text) {
    int widest = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(" \n", start);
        // The last word has no blank after it, so its end is the end of the text. Without this,
        // end + 1 would wrap round from npos to 0 and the loop would start over for ever.
        if (end == std::string_view::npos) end = text.size();
        widest = std::max(widest, platform::Font::System().TextWidth(text.substr(start, end - start)));
        // Steps over one separator only. Two blanks in a row give an empty run between them, which
        // doesn't raise the maximum. After the last word, start is one past the text's size, which
        // ends the loop.
        start = end + 1;
    }
    return widest;
}

}  // namespace

// Sizes the box in two steps, as the height depends on the width: first the width from the longest
// word, then the number of lines the text takes at that width. LayOutDialog then places the text
// and the OK button. The template is returned by value, so each message has its own.
platform::DialogTemplate MessageBoxDialog(const std::string& caption, const std::string& text) {
    constexpr int kWidth = 220;
    constexpr int kTextInset = 12;  // the text's width is the box's less this
    // The box grows wider for a word too long for its line (a file's path, which is what the
    // person must read) up to the screen's width less a margin; what is still too long breaks inside.
    constexpr int kScreenMargin = 8;  // pixels, each side
    // Dialog units are a quarter of the average character's width.
    const int widest = (platform::kScreenWidth - 2 * platform::kBorder - 2 * kScreenMargin) * 4 /
                       platform::Font::System().AverageCharWidth();
    // The inset is added back because the lines are counted on the width less the inset; without
    // it, the widest word would not fit the line it was measured for.
    const int wanted = platform::PixelsToDialogUnitsX(WidestWord(text)) + kTextInset;
    // Short messages keep the usual 220 units; a word that asks for 300 gets 300 if the screen has
    // room. std::clamp requires its lower bound not to exceed the upper one, so the screen must
    // hold at least 220 units in the system font.
    const int width = std::clamp(wanted, kWidth, widest);
    const int lines = WrappedLineCount(text, platform::DialogUnitsToPixelsX(width - kTextInset));
    // Space above, 8 units a line, space below, the button's 18 and the bottom margin: 37 for one
    // line, 53 for three. The 8, 18 and 3 must agree with the line height, button height and
    // bottom margin in DialogLayout.cpp. For the same number of lines this is 4 more than the
    // least height LayOutDialog accepts.
    const int height = 4 + 8 * lines + 4 + 18 + 3;
    // The whole message is one row, so it is wrapped as a single text. A long caption can still
    // widen the box here, even past the limit set above, since LayOutDialog applies the caption's
    // width afterwards.
    return LayOutDialog(caption, width, height, {TextRow{0, {text}}});
}

}  // namespace resources
