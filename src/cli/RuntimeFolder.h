#pragma once

#include <QByteArray>

namespace tulvane::cli {

// Qt's start-up looks into the runtime folder that XDG_RUNTIME_DIR names.
// When it names none of the user's own (unset, missing, someone else's or
// open to others), Qt makes one in the temporary folder that stays behind,
// and says so on stderr. The commands must leave nothing but their output
// and print nothing on success, so while this is held XDG_RUNTIME_DIR names
// a private folder made for the purpose; release() (or the destructor)
// removes it and puts the variable back as it was. A good runtime folder is
// left alone.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder &) = delete;
    PrivateRuntimeFolder &operator=(const PrivateRuntimeFolder &) = delete;

    void release();

private:
    QByteArray m_made;      // the folder made, empty when none
    QByteArray m_original;  // XDG_RUNTIME_DIR as it was
    bool m_wasSet = false;
};

} // namespace tulvane::cli
