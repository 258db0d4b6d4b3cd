// Holds no test: it only carries the precompiled headers the tests share.
