#pragma once

#include <QString>

// A selection's text as read from its owner. Not whole when the owner stopped sending it part
// way, or took longer than the read may wait: the text is then only its beginning.
struct SelectionText {
    QString text;
    bool whole = true;
};
