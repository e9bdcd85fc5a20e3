#pragma once

#include "central_queries.h"

#include <QList>
#include <QString>

namespace records::central {

// What the lookup's caller and its worker hand each other.
struct LookupQuestion {
    enum class Kind { DestroyedBefore, Search };
    Kind kind = Kind::Search;
    QString text; // the media serial number, or what is searched for
    int limit = 0;
};

struct LookupAnswer {
    LookupQuestion question;
    QList<CentralRecord> found;
    QString error; // in plain words, when the question could not be answered
};

} // namespace records::central
