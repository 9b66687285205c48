#include "records/records.h"

namespace kamix {

int SaveRun(const FileStore& files, Records& records) {
    FolderLock lock;
    if (const int error = files.Lock(lock)) return error;
    if (const int error = SaveResults(files, records.PupilName, records.Results)) return error;
    return SaveRoster(files, records.Roster, records.RosterAdditions);
}

}  // namespace kamix
