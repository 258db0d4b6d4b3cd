// Reading a file with one reader of a recipe manager's export, for tests.
#pragma once

#include "Recipe.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>
#include <vector>

struct Read {
    std::vector<Recipe> recipes;
    // The reader's problem, or why it could not open the file.
    std::string problem;
};

template <class Reader>
Read read_with(const QString& path)
{
    Reader reader;
    zstring message;
    Read read;
    if (!reader.open(File(zstring(path.toStdString())), message)) {
        read.problem = message.str();
        return read;
    }
    Recipe recipe;
    while (read.recipes.size() < 100 && reader.next_recipe(recipe))
        read.recipes.push_back(recipe);
    EXPECT_FALSE(reader.next_recipe(recipe)) << "the end stays the end";
    EXPECT_EQ(reader.bytes_read(), reader.total_bytes());
    read.problem = reader.problem().str();
    return read;
}

inline void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
