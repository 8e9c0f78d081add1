#pragma once

#include <cstdint>
#include <vector>

namespace quorvane {

// Which pairs of vertices 0 .. n - 1 may be matched: an undirected graph as a matrix.
class PairGraph {
public:
    explicit PairGraph(int n) : m_n(n), m_allowed(static_cast<std::size_t>(n) * n, 0) {}

    int size() const { return m_n; }
    void allow(int a, int b) {
        if (a == b) return;
        m_allowed[index(a, b)] = 1;
        m_allowed[index(b, a)] = 1;
    }
    bool allowed(int a, int b) const { return m_allowed[index(a, b)] != 0; }

private:
    std::size_t index(int a, int b) const { return static_cast<std::size_t>(a) * m_n + b; }
    int m_n;
    std::vector<char> m_allowed;
};

struct CardinalityMatching {
    // The partner of every vertex; -1 for a vertex left unmatched.
    std::vector<int> mate;
    // The number of pairs.
    int pairs = 0;
    // For every vertex: some matching of the greatest size leaves it unmatched.
    std::vector<char> canBeLeftOut;
};

// A matching with as many pairs as the graph allows (Edmonds' blossom algorithm, O(n^3)), and
// the vertices that such a matching can leave out.
CardinalityMatching MaximumCardinalityMatching(const PairGraph& graph);

struct WeightedPair {
    int a;
    int b;
    std::int64_t weight;
};

// A matching of vertices 0 .. n - 1 over the given pairs that has as many pairs as possible
// and, among those, the greatest total weight (Edmonds' blossom algorithm with dual
// variables, O(n^3), exact in integers). Returns the partner of every vertex, -1 for an
// unmatched one. Weights must lie within 0 .. 2^40.
std::vector<int> MaximumWeightMatching(int n, const std::vector<WeightedPair>& pairs);

}  // namespace quorvane
