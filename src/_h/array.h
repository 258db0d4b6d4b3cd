// The growable array of the whole program, and its sortable variant.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

// Storage may only be enlarged from inside the array's own growth step; any
// other path to a reallocation is a programming error that stops the program.
inline void hyper_safe(bool growing)
{
    if (!growing) {
        std::fprintf(stderr, "Assertion failed: hyper_safe\n");
        std::abort();
    }
}

template <class T>
class Array {
public:
    Array() { enlarge(1); }
    Array(const Array&) = default;
    Array(Array&&) noexcept = default;
    Array& operator=(const Array&) = default;
    Array& operator=(Array&&) noexcept = default;
    virtual ~Array() = default;

    // Access at or past count extends the array to index + 1 elements first.
    T& operator[](unsigned index)
    {
        if (index >= count()) {
            if (index >= items_.capacity())
                enlarge(std::max<std::size_t>(std::size_t(index) + 1, items_.capacity() * 2));
            items_.resize(std::size_t(index) + 1);
        }
        return items_[index];
    }
    // Read access; the index must be below count.
    const T& operator[](unsigned index) const { return items_[index]; }

    unsigned count() const { return static_cast<unsigned>(items_.size()); }
    unsigned spare() const { return static_cast<unsigned>(items_.capacity() - items_.size()); }

    // Makes sure at least n further elements fit without enlarging the storage.
    void reserve(unsigned n)
    {
        if (n > spare())
            enlarge(items_.size() + n);
    }

    // Inserts a copy before index; at or past count it stores the item there.
    void insert(const T& item, unsigned index)
    {
        const T* first = items_.data();
        if (std::less_equal<const T*>()(first, &item) && std::less<const T*>()(&item, first + items_.size())) {
            // An element of this array: growing would move it away under us.
            const T copy(item);
            insert(copy, index);
            return;
        }
        if (index >= count()) {
            (*this)[index] = item;
            return;
        }
        if (spare() <= 1)
            enlarge(items_.capacity() + std::max<std::size_t>(100, items_.capacity() / 2));
        items_.insert(items_.begin() + index, item);
    }
    void append(const T& item) { insert(item, count()); }
    void append(T&& item)
    {
        if (spare() == 0)
            enlarge(std::max<std::size_t>(items_.capacity() * 2, 1));
        items_.push_back(std::move(item));
    }

    void remove(unsigned index)
    {
        if (index < count())
            items_.erase(items_.begin() + index);
    }

    void clear()
    {
        std::vector<T>().swap(items_);
        enlarge(1);
    }

    typename std::vector<T>::iterator begin() { return items_.begin(); }
    typename std::vector<T>::iterator end() { return items_.end(); }
    typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T>::const_iterator end() const { return items_.end(); }

protected:
    std::vector<T> items_;

private:
    void enlarge(std::size_t capacity)
    {
        growing_ = true;
        grow(capacity);
        growing_ = false;
    }
    void grow(std::size_t capacity)
    {
        hyper_safe(growing_);
        items_.reserve(capacity);
    }

    bool growing_ = false;
};

template <class T>
class Comparator {
public:
    virtual ~Comparator() = default;
    // sort() only asks whether this is 1, meaning a is at least b.
    virtual int compare(const T& a, const T& b) const = 0;
};

template <class T>
class CompArray : public Array<T> {
public:
    // Ascending for an "at least" comparator; equal elements keep their order.
    virtual void sort(const Comparator<T>& comparator)
    {
        std::stable_sort(this->items_.begin(), this->items_.end(),
                         [&comparator](const T& a, const T& b) { return comparator.compare(a, b) != 1; });
    }
};
