#pragma once
// What the program does with its data folder before the start-up reads a file of it.

namespace larkspur {

class FolderLock;

// Makes the data folder (Platform::DataPath) this copy's own for as long as `lock` holds it,
// removes the temporary files that killed writes left there, and has a file size limit fail a
// write with an error (the old file staying) instead of ending the program. When another copy
// of the game already has the folder, says so and returns false: this copy must then end
// without reading or writing any file. A folder that can hold no lock (a read-only one, or
// none at all) is used without; where the folder can be written but no lock that holds for
// every copy can be had there, says so once and plays on.
bool ClaimDataFolder(FolderLock& lock);

}  // namespace larkspur
