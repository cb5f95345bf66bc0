// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// The statements that create every table and index of the store. Text columns compare without
// case, as the original store did, so that "=", "like", "<", ">" and "order by" agree.
QStringList SchemaStatements();
