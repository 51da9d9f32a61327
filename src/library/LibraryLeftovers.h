#pragma once

#include <QString>

// What library writes cut short (the program killed while it wrote) leave
// in the user's data folder, removed at the next start: the hidden folders a
// package saved whole is put together in (".<name>.qvxtmp.new-" and six
// letters or digits) in the library folders, and the files a file is written
// to before it is renamed into place (its name, "." and six letters) beside
// the user's category lists and the metadata and previews of packages.
// Nothing else is touched: no other names, no symbolic link, nothing of
// another owner, no folder a write under way holds, nothing outside the data
// folder.
class LibraryLeftovers {
public:
    LibraryLeftovers() = delete;

    // In the user's data folder, when there is one.
    static void removeFromDataFolder();
    // In the data folder at that path.
    static void removeFrom(const QString &dataFolder);
};
