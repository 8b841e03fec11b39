#include "cli/commands.h"

namespace tessivo::cli {
namespace {

constexpr Subcommand kCommands[] = {
    {"list", "list                 every sig: its number, a tab, its first line",
     "Usage: tessivo-cli list\n"
     "Prints every sig of the collection as its number (from 1), a tab and its first line.\n",
     ListCommand},
    {"count", "count                the number of sigs",
     "Usage: tessivo-cli count\n"
     "Prints the number of sigs in the collection.\n",
     CountCommand},
    {"show", "show N               sig N as stored",
     "Usage: tessivo-cli show N\n"
     "Prints sig N (from 1) as it is stored, followed by a line end unless it ends with one.\n",
     ShowCommand},
    {"random", "random [--write]     a random sig, framed as the random choice writes it",
     "Usage: tessivo-cli random [--write] [--no-repeat] [--dashes | --no-dashes]\n"
     "                          [--match TEXT [--case-sensitive]]\n"
     "                          [--max-lines N] [--max-width N]\n"
     "Picks a sig at random and prints it framed as the random choice frames it: the \"-- \" line\n"
     "when SigIDChar is Y, the sig, and, when UseEmInf is +, an empty line and the lines of the\n"
     "e-mail info file. It ends with the last line that is not empty, never with an empty line.\n"
     "When no sig matches and fits, the e-mail info block is printed alone, with a warning; with\n"
     "no e-mail info block either, nothing is printed and the exit status is 1.\n"
     "  --write            rewrite the active sig file (ActiveFile) instead of printing\n"
     "  --no-repeat        every sig once before any comes again (the round is kept per\n"
     "                     collection under $XDG_STATE_HOME/tessivo/)\n"
     "  --dashes           the \"-- \" line, whatever SigIDChar says\n"
     "  --no-dashes        no \"-- \" line (for a mail program that adds its own, as mutt does)\n"
     "  --match TEXT       pick only among sigs that contain TEXT (letters a-z match either case)\n"
     "  --case-sensitive   let --match tell small letters from capitals\n"
     "  --max-lines N      pick only among sigs of at most N lines (the e-mail info not counted)\n"
     "  --max-width N      pick only among sigs whose lines hold at most N characters; a wider\n"
     "                     e-mail info line is warned about\n",
     RandomCommand},
    {"choose", "choose N [--write]   sig N, framed as \"Choose current sig\" writes it",
     "Usage: tessivo-cli choose N [--write] [--dashes | --no-dashes]\n"
     "Prints sig N framed as \"Choose current sig\" frames it, the same way as random does.\n"
     "  --write       rewrite the active sig file (ActiveFile) instead of printing\n"
     "  --dashes      the \"-- \" line, whatever SigIDChar says\n"
     "  --no-dashes   no \"-- \" line\n",
     ChooseCommand},
    {"find", "find TEXT            the sigs that contain TEXT",
     "Usage: tessivo-cli find TEXT [--case-sensitive]\n"
     "Lists the sigs that contain TEXT (its first 119 bytes) as the window shows them, as list\n"
     "does. Without --case-sensitive the letters a-z match their capitals; no other letter does.\n"
     "Exit status 1 when no sig matches.\n",
     FindCommand},
    {"add", "add [TEXT]           a new sig (from standard input without TEXT)",
     "Usage: tessivo-cli add [TEXT] [--after N]\n"
     "Adds TEXT, or standard input when TEXT is not given, as a new sig: line ends are stored as\n"
     "CR LF, a closing line end is dropped, a text over 1199 bytes is refused. The sig goes at the\n"
     "end, or after sig N with --after N. Prints the new sig's number. Creates the SigsDB file when\n"
     "it does not exist.\n",
     AddCommand},
    {"delete", "delete N             removes sig N",
     "Usage: tessivo-cli delete N\n"
     "Removes sig N from the collection.\n",
     DeleteCommand},
    {"import", "import FILE...       adds the quotes of fortune files",
     "Usage: tessivo-cli import FILE...\n"
     "Adds the quotes of fortune files (quotes separated by lines holding only %) at the end of the\n"
     "collection, line ends as CR LF. A quote the collection already holds is skipped; a quote over\n"
     "1199 bytes, or holding a byte 26, is refused with a message and the others are still added\n"
     "(exit status 1). A file holding NUL bytes is not a fortune file and is skipped. FILE - is\n"
     "standard input. Creates the SigsDB file when it does not exist.\n",
     ImportCommand},
    {"export", "export FILE          writes the collection as a fortune file",
     "Usage: tessivo-cli export FILE\n"
     "Writes every sig as a quote of a fortune file, line ends as LF. FILE - is standard output.\n"
     "Warns about a sig that would not read back the same.\n",
     ExportCommand},
    {"conflicts", "conflicts            the conflict copies a sync engine left beside the collection",
     "Usage: tessivo-cli conflicts\n"
     "Lists the conflict copies that Syncthing, Nextcloud or Dropbox left beside the collection when\n"
     "two machines changed it while apart, one path a line.\n",
     ConflictsCommand},
    {"merge", "merge [FILE]         merges the conflict copies (or FILE) into the collection",
     "Usage: tessivo-cli merge [FILE]\n"
     "Merges every conflict copy beside the collection, or FILE, into the collection, against the\n"
     "last version both machines had (kept under $XDG_STATE_HOME/tessivo/): a sig added on either\n"
     "side is kept, once when both added it; a sig deleted on either side stays deleted. The merged\n"
     "copy is then moved to the trash. Prints what came in and went out for each. When no such\n"
     "version was kept, every sig of both is kept, with a warning.\n",
     MergeCommand},
};

}  // namespace

std::span<const Subcommand> AllCommands() { return kCommands; }

}  // namespace tessivo::cli
