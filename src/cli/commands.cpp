/*
 * Holds the command table of the command-line program: for each command its name, its help words,
 * its options and the function that runs it. The tables are constant data, and the two functions
 * at the end hand them out as spans. A command's entry points to its option array, and options
 * with the same words in several commands are defined once and copied into those arrays. The order
 * inside an option array matters, because InUsage ties an option to the one listed before it.
 */
#include "cli/commands.h"

namespace tessivo::cli {
namespace {

// Options more than one command takes, with the same words for each.
constexpr OptionWords kMergeOptions[] = {{"--force", nullptr, "merge a copy that belongs to another user"}};
// A nullptr in the second place marks a flag, which takes no value. Shared by random and choose,
// the two commands that frame a sig.
constexpr OptionWords kWrite{"--write", nullptr, "rewrite the active sig file (ActiveFile) instead of printing"};
// Has to stand directly before kNoDashes in any array that holds both, since that entry joins the
// brackets of its predecessor.
constexpr OptionWords kDashes{"--dashes", nullptr, "the \"-- \" line, whatever SigIDChar says"};
// OrPrevious makes the usage line read "[--dashes | --no-dashes]". Placed first in an array it
// would have no option to join, and placed after another one it would be shown as the alternative
// to that one.
constexpr OptionWords kNoDashes{"--no-dashes", nullptr,
                                "no \"-- \" line (for a mail program that adds its own, as mutt does)",
                                InUsage::OrPrevious};
// Keeps the default InUsage::Alone and so gets brackets of its own. That it also leaves out the
// "-- " line is told only by these words, not by the usage line.
constexpr OptionWords kHtml{"--html", nullptr,
                            "print an HTML fragment for an HTML composer: the lines escaped, a <br>\n"
                            "between two lines, no \"-- \" line (the composer adds its own)"};

// These stand before the command's name, as in "--db FILE list", and are therefore not repeated in
// the option arrays of the commands. Where Value is set, as for --ini and --db, the option takes a
// value; the other three are flags.
constexpr OptionWords kGlobalOptions[] = {
    {"--ini", "FILE", "the INI file (default $XDG_CONFIG_HOME/tessivo/Tessivo.ini)"},
    {"--db", "FILE", "the SigsDB file, over SigsDBFile of the INI file"},
    {"--crlf", nullptr, "end printed lines with CR LF, not LF (still UTF-8)"},
    {"--version", nullptr, "the version"},
    {"--help", nullptr, "this text; COMMAND --help tells about one command"},
};

// Two neighbouring pairs must stay together when an option is added: --dashes with --no-dashes,
// and --match with --case-sensitive. The second pair is shown as "[--match TEXT
// [--case-sensitive]]"; an option put between them would take the inner brackets for itself, and
// the usage line would tie the case rule to the wrong option.
constexpr OptionWords kRandomOptions[] = {
    kWrite,
    {"--no-repeat", nullptr,
     "every sig once before any comes again (the round is kept per\n"
     "SigsDB file under $XDG_STATE_HOME/tessivo/)"},
    kDashes,
    kNoDashes,
    kHtml,
    {"--match", "TEXT", "pick only among sigs that contain TEXT (letters a-z match either case)"},
    {"--case-sensitive", nullptr, "let --match tell small letters from capitals", InUsage::WithPrevious},
    {"--max-lines", "N", "pick only among sigs of at most N lines (the e-mail info not counted)"},
    {"--max-width", "N",
     "pick only among sigs whose lines hold at most N characters; a wider\n"
     "e-mail info line is warned about"},
};

// The framing options of random without those that narrow the pick, since the operand N already
// names the sig. The order keeps --dashes right before --no-dashes.
constexpr OptionWords kChooseOptions[] = {kWrite, kDashes, kNoDashes, kHtml};

// Not shared with random's option of the same name: here it refines the operand TEXT and not
// another option, so it stays Alone and is shown as "[--case-sensitive]". WithPrevious would have
// nothing before it to refine.
constexpr OptionWords kFindOptions[] = {
    {"--case-sensitive", nullptr, "tell small letters from capitals"},
};

// The value word N makes this an option with a value, which Args takes as "--after 3" or
// "--after=3". The new sig then follows sig 3, and so becomes number 4.
constexpr OptionWords kAddOptions[] = {
    {"--after", "N", "put the new sig after sig N, not at the end"},
};

// The entries name their fields in the order Subcommand declares them, as C++ requires of
// designated initializers. A field left out takes its default: list has no Operands and no
// Options, so it gets an empty string and an empty span. Run has no default of its own and would
// be null, so a new entry must set it. Options only views its array, which must therefore outlive
// the table, as the arrays above do. Limits told in About, such as 1199 bytes for add and import,
// are plain text and do not follow a change in the code that applies them.
constexpr Subcommand kCommands[] = {
    {.Name = "list",
     .Summary = "every sig: its number, a tab, its first line",
     .About = "Prints every sig of the SigsDB file as its number (from 1), a tab and its first line.\n",
     .Run = ListCommand},
    {.Name = "count",
     .Summary = "the number of sigs",
     .About = "Prints the number of sigs in the SigsDB file.\n",
     .Run = CountCommand},
    {.Name = "show",
     .Operands = "N",
     .Summary = "sig N as stored",
     .About = "Prints sig N (from 1) as it is stored, followed by a line end unless it ends with one.\n",
     .Run = ShowCommand},
    {.Name = "random",
     .Summary = "a random sig, framed as the random choice writes it",
     .About = "Picks a sig at random and prints it framed as the random choice frames it: the \"-- \" line\n"
              "when SigIDChar is Y, the sig, and, when UseEmInf is +, an empty line and the lines of the\n"
              "e-mail info file. No line ends in a blank or a tab (the \"-- \" line aside), and the text\n"
              "ends with the last line that is not empty, never with an empty line. With --write an active\n"
              "sig file whose name ends in .html or .htm gets the fragment --html prints.\n"
              "When no sig matches and fits, the e-mail info block is printed alone, with a warning; with\n"
              "no e-mail info block either, nothing is printed and the exit status is 1.\n",
     .Options = kRandomOptions,
     .Run = RandomCommand},
    {.Name = "choose",
     .Operands = "N",
     .Summary = "sig N, framed as \"Choose current sig\" writes it",
     .About = "Prints sig N framed as \"Choose current sig\" frames it, the same way as random does.\n",
     .Options = kChooseOptions,
     .Run = ChooseCommand},
    {.Name = "find",
     .Operands = "TEXT",
     .Summary = "the sigs that contain TEXT",
     .About = "Lists the sigs that contain TEXT (its first 119 bytes) as the window shows them, as list\n"
              "does. Without --case-sensitive the letters a-z match their capitals; no other letter does.\n"
              "Exit status 1 when no sig matches.\n",
     .Options = kFindOptions,
     .Run = FindCommand},
    {.Name = "add",
     .Operands = "[TEXT]",
     .Summary = "a new sig (from standard input without TEXT)",
     .About = "Adds TEXT, or standard input when TEXT is not given, as a new sig: line ends are stored as\n"
              "CR LF, a closing line end is dropped, a text over 1199 bytes is refused. The sig goes at the\n"
              "end, or after sig N with --after N. Prints the new sig's number. Creates the SigsDB file when\n"
              "it does not exist.\n",
     .Options = kAddOptions,
     .Run = AddCommand},
    {.Name = "delete",
     .Operands = "N",
     .Summary = "removes sig N",
     .About = "Removes sig N from the SigsDB file.\n",
     .Run = DeleteCommand},
    {.Name = "import",
     .Operands = "FILE...",
     .Summary = "adds the quotes of fortune files",
     .About = "Adds the quotes of fortune files (quotes separated by lines holding only %) at the end of the\n"
              "SigsDB file, line ends as CR LF. A quote the SigsDB file already holds is skipped; a quote over\n"
              "1199 bytes, or holding a byte 26, is refused with a message and the others are still added\n"
              "(exit status 1). A file holding NUL bytes is not a fortune file and is skipped. FILE - is\n"
              "standard input. Creates the SigsDB file when it does not exist.\n",
     .Run = ImportCommand},
    {.Name = "export",
     .Operands = "FILE",
     .Summary = "writes the SigsDB file as a fortune file",
     .About = "Writes every sig as a quote of a fortune file, line ends as LF. FILE - is standard output.\n"
              "Warns about a sig that would not read back the same.\n",
     .Run = ExportCommand},
    {.Name = "conflicts",
     .Summary = "the conflict copies a sync engine left beside the SigsDB file",
     .About = "Lists the conflict copies that Syncthing, Nextcloud or Dropbox left beside the SigsDB file\n"
              "when two machines changed it while apart, one path a line.\n",
     .Run = ConflictsCommand},
    {.Name = "merge",
     .Operands = "[FILE]",
     .Summary = "merges the conflict copies (or FILE) into the SigsDB file",
     .About = "Every machine records its changes in a log of its own beside the SigsDB file, so what it did\n"
              "is never lost with a conflict copy. Merges every conflict copy beside the SigsDB file, or FILE,\n"
              "into it: a copy adds the sigs no log knows (added by a program or machine that keeps no log),\n"
              "and never deletes one. The merged copy is then moved to the trash; merging a copy twice\n"
              "changes nothing. Prints what came in for each. With no copy, brings the SigsDB file up to date\n"
              "with the changes the other machines logged. A copy that is a symbolic link or not a regular\n"
              "file is refused, and so is another user's file unless --force is given.\n",
     .Options = kMergeOptions,
     .Run = MergeCommand},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run and the caller owns
// nothing. It gives the commands in the order they are written above and carries their count, so a
// new entry needs no change here.
std::span<const Subcommand> AllCommands() { return kCommands; }

// Also a view of static data. These options are kept apart from Subcommand::Options, so code that
// prints the help of one command does not find them in that command's entry.
std::span<const OptionWords> GlobalOptions() { return kGlobalOptions; }

}  // namespace tessivo::cli
