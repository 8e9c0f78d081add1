#pragma once

namespace quorvane::cli {

// Makes the heap's next two megabytes one large page where the system allows it.
//
// A command touches about a megabyte of fresh heap in its few milliseconds (the texts of a
// tournament's files and the tables read from them), and each 4 KiB page costs a fault of its
// own the first time: 250 to 350 faults, 2.5 to 8 microseconds each on a virtual machine. A large
// page is one fault, of about a quarter of a millisecond for all of it.
//
// The heap is grown past the next 2 MiB boundary by two megabytes with nothing touched in
// between, the range is marked for a large page, and the heap below the boundary is taken once
// and kept, so that what is asked for next comes from the range. Where the system gives no large
// pages the range is ordinary memory, as the heap always was. Returns false, and leaves the heap
// as it was, where the heap is not grown by the program break (another allocator, another
// system).
bool placeHeapInLargePage();

}  // namespace quorvane::cli
