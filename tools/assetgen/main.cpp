// nf_assetgen: writes every generated picture and sound of the game into a folder.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "Generator.h"

namespace {

void Usage(std::ostream& out) {
    out << "usage: nf_assetgen [--only PREFIX] [--threads N] [--verbose] [--palette] OUTPUT_DIR\n"
           "       nf_assetgen --list\n"
           "  --only PREFIX  make only files whose path starts with PREFIX (no manifest)\n"
           "  --threads N    worker threads (default: one per core)\n"
           "  --verbose      print each file with the time it took\n"
           "  --palette      reduce game pictures to 256 colours (smaller, lossy: the browser build)\n"
           "  --list         print every path the generator makes\n";
}

}  // namespace

// Exits with 2 for a bad command line and EXIT_FAILURE when generating fails, so a calling script
// can tell them apart.
int main(int argc, char** argv) {
    using namespace Tovarin::Nestfall::AssetGen;
    GeneratorOptions options;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--list") {
            list = true;
        } else if (arg == "--only" && i + 1 < argc) {
            // Taking the value also steps past it. A flag that needs a value but comes last fails
            // the i + 1 test and falls through to the usage error.
            options.Only = argv[++i];
        } else if (arg == "--threads" && i + 1 < argc) {
            // Text that is not a number gives 0 here.
            options.Threads = std::atoi(argv[++i]);
        } else if (arg == "--verbose") {
            options.Verbose = true;
        } else if (arg == "--palette") {
            options.PalettePictures = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return EXIT_SUCCESS;
        } else if (!arg.starts_with("-") && options.OutDir.empty()) {
            // Only the first plain argument is taken as the folder; a second one finds OutDir
            // filled and ends in the usage error.
            options.OutDir = arg;
        } else {
            Usage(std::cerr);
            return 2;
        }
    }
    const Catalogue catalogue = FullCatalogue();
    // Listing comes before the folder check, so it needs no OUTPUT_DIR. It prints the whole
    // catalogue, even when --only is given.
    if (list) {
        for (const Asset& a : catalogue)
            std::cout << a.Path << "\n";
        return EXIT_SUCCESS;
    }
    if (options.OutDir.empty()) {
        Usage(std::cerr);
        return 2;
    }
    return Generate(catalogue, options, std::cerr) ? EXIT_SUCCESS : EXIT_FAILURE;
}
