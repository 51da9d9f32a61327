#pragma once

#include <QString>

// How the C library's allocator treats large blocks, set once when the
// program starts.
//
// Left to itself, glibc raises the size from which it maps blocks of their
// own, and the free space it keeps at the top of the heap, only after a
// large block was freed, and gives the top back to the system whenever more
// than that lies free. Qt's PDF writer takes two 10 MB buffers for every
// page it writes out and frees them again; at the default settings each page
// then grows the heap, faults its pages in and gives them back. Settled at
// the largest values glibc would reach by itself, the buffers come out of
// the heap as it is.
//
// Opening a large document fills a fresh heap with a tree of small blocks,
// and each page of it is faulted in on first use; where a fault is costly
// (virtual machines above all) that takes longer than reading the document.
// The heap can therefore be grown once at the start and backed by huge pages
// where the system offers them: one fault then brings in 2 MB. Only what is
// touched is backed.
//
// Documents are trees of small blocks that are freed whole. glibc's fast
// bins keep each freed small block apart until the next large request, which
// then merges them all and sorts the pieces through its bins, so that the
// next tree is built from scattered remnants: reading a document right after
// another one was closed took twice as long as reading it first. With the
// fast bins off, a block is merged with its free neighbours as it is freed;
// a freed tree goes back as a few large spaces, and the next one is built
// from them as from fresh heap.
//
// Each of these is a setting of its own, and the program applies only those
// that make its start, reading, saving, drawing and printing better together
// (kProgramSettings in the source). For measuring them against each other,
// the environment variable TESSALY_HEAP_SETTINGS names the ones to apply
// instead, separated by commas ("none" for none of them).
namespace HeapSettings {
// Blocks below this many bytes come from the heap.
constexpr int kMappedFrom = 32 * 1024 * 1024;
// Free space at the top of the heap up to this many bytes is kept; the heap
// grows by at least as much when it must grow.
constexpr int kKeptAtTop = 4 * kMappedFrom;

enum Setting : unsigned {
    NoFastBins = 1,       // "no-fast-bins": small blocks merged as they are freed
    LargeBlocksInHeap = 2, // "large-blocks-in-heap": blocks below kMappedFrom from the heap
    KeptAtTop = 4,        // "kept-at-top": up to kKeptAtTop kept free at the top of the heap
    HugePages = 8,        // "huge-pages": the heap grown by kKeptAtTop at once, over huge pages
};
using Settings = unsigned;
constexpr Settings kAllSettings = NoFastBins | LargeBlocksInHeap | KeptAtTop | HugePages;

// The settings TESSALY_HEAP_SETTINGS names, or fallback when it is not set or
// empty.
// A name not known is ignored.
Settings fromEnvironment(Settings fallback);
// The comma-separated names of settings, "none" for none.
QString names(Settings settings);

// Applies the program's settings (or those TESSALY_HEAP_SETTINGS names);
// does nothing where the allocator is not glibc's.
void apply();
void apply(Settings settings);

// For a short program whose work is a few pictures of tens of megabytes
// each (the thumbnailer): glibc maps every block above 32 MB by itself, page
// by page, however it is set, and faulting in those pages took longer than
// decoding the picture. Here every block comes from the heap instead, grown
// once by kPictureHeap with huge pages; only what is touched is backed.
constexpr int kPictureHeap = 512 * 1024 * 1024;
void applyForPictures();
} // namespace HeapSettings
