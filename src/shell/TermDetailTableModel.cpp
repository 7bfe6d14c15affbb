#include "shell/TermDetailTableModel.h"

#include "core/State.h"

TermDetailTableModel::TermDetailTableModel(QObject* parent)
    : RepoDetailTableModel({&State::termRepoMap, &State::termRepoCurId, &State::termRepoSentPage, &State::termRepoDetailChange,
                            &State::termRepoMapChange, &State::termRepoCurIdChange, &State::termRepoSentPageChange},
                           "TermDetailTableModel", parent)
{
}
