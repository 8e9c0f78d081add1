#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pairing/Matching.h"
#include "platform/Random.h"

namespace quorvane {
namespace {

struct Best {
    int pairs = 0;
    std::int64_t weight = 0;
    bool operator<(const Best& o) const {
        return pairs != o.pairs ? pairs < o.pairs : weight < o.weight;
    }
};

// Every matching tried: the most pairs, then the greatest weight. weight[a][b] < 0: no edge.
Best bruteForce(const std::vector<std::vector<std::int64_t>>& weight, std::vector<char>& used,
                int from) {
    const int n = static_cast<int>(weight.size());
    while (from < n && used[from]) ++from;
    if (from >= n) return {};
    used[from] = 1;
    Best best = bruteForce(weight, used, from + 1);
    for (int w = from + 1; w < n; ++w) {
        if (used[w] || weight[from][w] < 0) continue;
        used[w] = 1;
        Best with = bruteForce(weight, used, from + 1);
        with.pairs += 1;
        with.weight += weight[from][w];
        if (best < with) best = with;
        used[w] = 0;
    }
    used[from] = 0;
    return best;
}

// Checks that mate is a matching of the graph and returns its size and weight.
Best measure(const std::vector<std::vector<std::int64_t>>& weight, const std::vector<int>& mate) {
    const int n = static_cast<int>(weight.size());
    Best b;
    EXPECT_EQ(static_cast<int>(mate.size()), n);
    for (int v = 0; v < n; ++v) {
        if (mate[v] == -1) continue;
        EXPECT_GE(mate[v], 0);
        EXPECT_LT(mate[v], n);
        EXPECT_NE(mate[v], v);
        EXPECT_EQ(mate[mate[v]], v) << "vertex " << v;
        EXPECT_GE(weight[v][mate[v]], 0) << v << " and " << mate[v] << " share no edge";
        if (v < mate[v]) {
            ++b.pairs;
            b.weight += weight[v][mate[v]];
        }
    }
    return b;
}

struct RandomGraph {
    std::vector<std::vector<std::int64_t>> weight;
    PairGraph graph{0};
    std::vector<WeightedPair> pairs;
};

// n vertices, each edge present with percent chance, weights in 0 .. maxWeight.
RandomGraph randomGraph(Random& random, int n, int percent, int maxWeight) {
    RandomGraph g;
    g.weight.assign(n, std::vector<std::int64_t>(n, -1));
    g.graph = PairGraph(n);
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (random.below(100) >= percent) continue;
            std::int64_t w = random.below(maxWeight + 1);
            g.weight[a][b] = g.weight[b][a] = w;
            g.graph.allow(a, b);
            g.pairs.push_back({a, b, w});
        }
    }
    return g;
}

TEST(Matching, AgreesWithEveryMatchingTriedOnSmallGraphs) {
    // Sparse graphs leave vertices out; dense ones with few distinct weights make blossoms
    // that are built, used, and taken apart again; wide weights test the exact arithmetic.
    const struct {
        int percent;
        int maxWeight;
    } kinds[] = {{25, 10}, {45, 3}, {70, 1}, {90, 5}, {100, 2}, {60, 1000000}, {50, 1 << 30}};
    Random random;
    random.seed(11);
    for (const auto& kind : kinds) {
        for (int round = 0; round < 300; ++round) {
            const int n = 1 + random.below(10);
            RandomGraph g = randomGraph(random, n, kind.percent, kind.maxWeight);
            SCOPED_TRACE("n " + std::to_string(n) + ", " + std::to_string(kind.percent) +
                         " %, weights to " + std::to_string(kind.maxWeight) + ", round " +
                         std::to_string(round));
            std::vector<char> used(n, 0);
            const Best expected = bruteForce(g.weight, used, 0);

            const Best weighted = measure(g.weight, MaximumWeightMatching(n, g.pairs));
            EXPECT_EQ(weighted.pairs, expected.pairs);
            EXPECT_EQ(weighted.weight, expected.weight);

            const CardinalityMatching plain = MaximumCardinalityMatching(g.graph);
            EXPECT_EQ(measure(g.weight, plain.mate).pairs, expected.pairs);
            EXPECT_EQ(plain.pairs, expected.pairs);
            // A vertex can be left out when the graph without it has as many pairs.
            for (int v = 0; v < n; ++v) {
                used.assign(n, 0);
                used[v] = 1;
                const bool leftOut = bruteForce(g.weight, used, 0).pairs == expected.pairs;
                EXPECT_EQ(plain.canBeLeftOut[v] != 0, leftOut) << "vertex " << v;
            }
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(Matching, KnownShapes) {
    // Each graph as its edges with weights, and the most pairs and weight it allows.
    const struct {
        const char* name;
        int n;
        std::vector<WeightedPair> pairs;
        int expectedPairs;
        std::int64_t expectedWeight;
    } cases[] = {
        {.name = "no vertex", .n = 0, .pairs = {}, .expectedPairs = 0, .expectedWeight = 0},
        {.name = "one edge", .n = 2, .pairs = {{0, 1, 5}}, .expectedPairs = 1, .expectedWeight = 5},
        {.name = "triangle",
         .n = 3,
         .pairs = {{0, 1, 1}, {1, 2, 2}, {0, 2, 3}},
         .expectedPairs = 1,
         .expectedWeight = 3},
        // Two heavy edges lose against three light ones: the size comes first.
        {.name = "path of four, heavy middle",
         .n = 4,
         .pairs = {{0, 1, 1}, {1, 2, 100}, {2, 3, 1}},
         .expectedPairs = 2,
         .expectedWeight = 2},
        // A triangle 1-2-3 with tails 0-1 and 3-4: the blossom must be passed through.
        {.name = "blossom with two tails",
         .n = 6,
         .pairs = {{0, 1, 4}, {1, 2, 9}, {2, 3, 9}, {1, 3, 9}, {3, 4, 4}, {4, 5, 1}},
         .expectedPairs = 3,
         .expectedWeight = 14},
        // A five-cycle with a stem, both ends free: one augmenting path through the blossom.
        {.name = "flower",
         .n = 7,
         .pairs = {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 1, 1}, {3, 6, 1}},
         .expectedPairs = 3,
         .expectedWeight = 3},
        {.name = "star",
         .n = 5,
         .pairs = {{0, 1, 2}, {0, 2, 7}, {0, 3, 3}, {0, 4, 1}},
         .expectedPairs = 1,
         .expectedWeight = 7},
        {.name = "two triangles joined",
         .n = 6,
         .pairs = {{0, 1, 6}, {1, 2, 6}, {0, 2, 6}, {3, 4, 6}, {4, 5, 6}, {3, 5, 6}, {2, 3, 1}},
         .expectedPairs = 3,
         .expectedWeight = 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::int64_t>> weight(c.n, std::vector<std::int64_t>(c.n, -1));
        PairGraph graph(c.n);
        for (const WeightedPair& p : c.pairs) {
            weight[p.a][p.b] = weight[p.b][p.a] = p.weight;
            graph.allow(p.a, p.b);
        }
        const Best got = measure(weight, MaximumWeightMatching(c.n, c.pairs));
        EXPECT_EQ(got.pairs, c.expectedPairs);
        EXPECT_EQ(got.weight, c.expectedWeight);
        EXPECT_EQ(MaximumCardinalityMatching(graph).pairs, c.expectedPairs);
    }
}

TEST(Matching, LargerGraphsStayConsistent) {
    // Too large to try every matching: both searches must find the same size, and the weighted
    // one a valid matching whose weight does not depend on how the vertices are numbered or
    // the pairs listed (each order starts the search from other heaviest pairs).
    Random random;
    random.seed(5);
    for (int round = 0; round < 30; ++round) {
        const int n = 40 + random.below(60);
        const int percent = round % 3 == 0 ? 60 + random.below(40) : 3 + random.below(20);
        RandomGraph g = randomGraph(random, n, percent, round % 2 == 0 ? 50 : 3);
        SCOPED_TRACE("n " + std::to_string(n) + ", round " + std::to_string(round));
        const Best weighted = measure(g.weight, MaximumWeightMatching(n, g.pairs));
        const CardinalityMatching plain = MaximumCardinalityMatching(g.graph);
        EXPECT_EQ(weighted.pairs, plain.pairs);
        EXPECT_EQ(measure(g.weight, plain.mate).pairs, plain.pairs);

        std::vector<int> label(n);
        for (int v = 0; v < n; ++v) label[v] = v;
        for (int v = n - 1; v > 0; --v) std::swap(label[v], label[random.below(v + 1)]);
        std::vector<std::vector<std::int64_t>> relabelled(n, std::vector<std::int64_t>(n, -1));
        std::vector<WeightedPair> pairs;
        for (auto it = g.pairs.rbegin(); it != g.pairs.rend(); ++it) {
            pairs.push_back({label[it->b], label[it->a], it->weight});
            relabelled[label[it->a]][label[it->b]] = relabelled[label[it->b]][label[it->a]] =
                it->weight;
        }
        const Best again = measure(relabelled, MaximumWeightMatching(n, pairs));
        EXPECT_EQ(again.pairs, weighted.pairs);
        EXPECT_EQ(again.weight, weighted.weight);
    }
    RandomGraph full = randomGraph(random, 60, 100, 7);
    EXPECT_EQ(measure(full.weight, MaximumWeightMatching(60, full.pairs)).pairs, 30);
}

}  // namespace
}  // namespace quorvane
