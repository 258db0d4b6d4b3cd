/*
 * lock_ is declared before state_, so the write lock is taken before state_ reads lock_.held()
 * and, with the lock held, ChangedOnDisk.
 */
#include "BookChange.h"

BookChange::BookChange(const BookDatabase& book, std::chrono::milliseconds patience)
    : lock_(folder_name(book.file_name()), patience)
    , state_(!lock_.held() ? State::busy : book.ChangedOnDisk() ? State::changed : State::ready)
{
}
